// A notice about a page on the status line, such as a save that a script cancelled. The key-ups
// of the shortcut that led to it update the status line too, so the notice stands until the
// page's caret or text changes or another page's status is shown: the user can still read it.
#pragma once
#include <string>

class Page;

// Shows text on the status line and keeps it standing for page (UI thread).
void ShowStatusNotice(Page& page, const std::wstring& text);
// The notice standing for page, whose selection runs from start to end in a text of length
// characters; false once any of them changed or another page's status is asked for (the
// notice is then gone).
bool StandingStatusNotice(const Page& page, int start, int end, int length, std::wstring& text);
