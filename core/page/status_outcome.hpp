// The outcome of the last command on the status line: a short text ("\"x\" not found",
// "Reloaded a.txt") that stands ahead of the caret position, so that the screen reader's
// status-line command tells it, until the next successful search or edit, or until another page
// becomes current. UI thread only.
#pragma once
#include "core/abi/api.hpp"
#include <string>

class Page;

// Says outcome on the status line now, ahead of the position text last shown there.
TLM_API void SayOnStatusLine(const std::wstring& outcome);
// The same for the outcome of work on page, said only while page is the one shown: a script's
// work on a page behind says nothing there.
TLM_API void SayOnStatusLine(const Page& page, const std::wstring& outcome);
// Takes the outcome off the status line (nothing when none is shown).
TLM_API void ClearStatusOutcome();
// The outcome shown now ("" when none).
TLM_API std::wstring StatusOutcome();

#ifdef TLMORVI_BUILD
// The status line's text for position, the page's own text: the outcome ahead of it. Remembers
// position for the next outcome.
std::wstring WithStatusOutcome(const std::wstring& position);
#endif
