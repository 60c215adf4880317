// The list of other encodings (Format > Encoding > Other...).
#pragma once
#include "core/page/page.hpp"
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The identifiers the Other list offers: those the system and the codecs make available, UTF-8
// and those of the Encoding submenu, each once, in that order, when canWrite says a page could
// be saved in it (a choice that cannot be written would be refused).
std::vector<int> WritableEncodings(const std::vector<int>& available, const std::vector<int>& menu,
                                   const std::function<bool(int)>& canWrite);
// The (label, identifier) pairs offered: every identifier but 20127 and 21027, labelled with
// the translation of "Encoding" and the identifier without '&', in natural order of the labels;
// of identifiers with the same label only the first.
std::vector<std::pair<std::wstring, int>> OtherEncodingChoices(
    const std::vector<int>& identifiers, const std::function<std::wstring(const char*)>& translate);
// The page takes the encoding, or, when the encoding cannot hold the page's text, the user is
// told so and the page keeps its own.
void ChangeEncoding(const PagePtr& page, int encoding);
// Command 2237.
void ChooseOtherEncoding();
