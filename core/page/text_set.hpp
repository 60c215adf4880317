// Setting a page's whole text and knowing whether it took. The edit control keeps its old text
// when it cannot get the memory for the new one (it copies the old text aside while it replaces
// it, so a 50 MB text needs 100 MB more at once) and says so only by its answer, which the
// platform does not always give.
#pragma once
#include "core/abi/api.hpp"
#include <string>

class Page;

// Page::SetText, then whether the zone now holds text (up to its first NUL, as the control
// takes it). When it does not, the page is left as it was: its text, undo history and modified
// flag (UI thread).
TLM_API bool SetPageText(Page& page, const std::wstring& text);
