// Setting a page's whole text and knowing whether it took. The edit control keeps its old text
// when it cannot get the memory to replace it (under Wine it copies the replaced text aside, 4
// MB for 2 million characters, and a fault in its text measuring, as after a 50 MB line, is
// swallowed at the end of a call sent from another thread) and says so at most by its answer.
#pragma once
#include "core/abi/api.hpp"
#include <string>

class Page;

// Page::SetText; false when the zone did not take the text, the page then left as it was: its
// text, undo history and modified flag (UI thread).
TLM_API bool SetPageText(Page& page, const std::wstring& text);
// Whether the zone holds text, as far as its length tells (the control takes a text up to its
// first NUL).
TLM_API bool PageHoldsText(Page& page, const std::wstring& text);
