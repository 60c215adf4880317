// The zone's keyboard behaviour: the subclass procedure that page zones get, and the caret
// operations behind the navigation keys. UI thread only.
#pragma once
#include "core/abi/api.hpp"
#include "core/text/caret_nav.hpp"
#include <windows.h>
#include <string>

class Page;

// Installed by CreateZone with SetWindowSubclass (id 0, reference data the page).
TLM_API LRESULT CALLBACK ZoneSubclassProc(HWND zone, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                          DWORD_PTR page);

// Home: to the first non-blank character of the lower end's line, or with toLineStart to the
// line start. Returns 1.
TLM_API int SmartHome(HWND zone, bool toLineStart);
// Shift+Home: selects from the lower end to the line's first non-blank character when the
// selection lies on one line; 0 (the control's own handling) when off or otherwise.
TLM_API int SmartShiftHome(HWND zone, bool off);
// The caret to finder(upper end), then smart Home when asked. Returns 1.
TLM_API int MoveCaretTo(HWND zone, TextFinder finder, bool thenSmartHome);
// The selection from its lower end to finder(upper end). Returns 1.
TLM_API int ExtendSelectionTo(HWND zone, TextFinder finder);
// A finder applied to the zone's text, read in place.
TLM_API int FindInZone(HWND zone, TextFinder finder, int pos);

// Records what replacing the selection by text will do (the selection's deletion, then the
// insertion at its lower end); the caller replaces afterwards.
TLM_API void RecordTyping(Page& page, const std::wstring& text, bool merge);
