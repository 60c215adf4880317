// A notice on the status line that outlives the key releases after it: a box that goes with it
// closes on a key whose release would otherwise put the caret's position back at once, before
// the user's screen reader could read the notice.
#pragma once
#include "core/abi/api.hpp"
#include <string>

class Page;

// Writes text to the status line for page; the page's own updates after key and mouse releases
// leave it there until the caret, the selection or the text changes.
TLM_API void ShowStatusNotice(Page& page, const std::wstring& text);
// Whether a notice for page is still up and nothing has moved since; a notice whose page moved
// ends here.
TLM_API bool StatusNoticeHolds(Page& page);
// Ends the notice (the page's next update writes the status line again).
TLM_API void EndStatusNotice();
