// What a command tells on the status line about its outcome ("3 replacements"): it stays there
// until the page's selection (the caret) or the length of its text next changes, so that the
// release of the key that closed the command's dialog, which updates the status line, does not
// wipe it at once. UI thread only.
#pragma once
#include "core/abi/api.hpp"
#include <string>

class Page;

// Puts text on the status line for page, now and until the page's selection or length changes;
// nothing when the page is not the one shown.
TLM_API void ShowStatusOutcome(Page& page, const std::wstring& text);
// The outcome that still stands for page, when there is one.
bool StandingStatusOutcome(Page& page, std::wstring& text);
