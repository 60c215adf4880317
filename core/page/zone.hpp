// The zone's keyboard behaviour: the subclass procedure that page zones get, and the caret
// operations behind the navigation keys. UI thread only.
#pragma once
#include "core/abi/api.hpp"
#include "core/text/caret_nav.hpp"
#include <windows.h>
#include <string>

class Page;

// Installed by AttachZone in place of the edit control's own window procedure, with the page in
// the zone's GWLP_USERDATA. Not through SetWindowSubclass: under Wine that looks the subclass up
// in the window's properties at every message, about 80 us each, and a zone gets many messages
// for every key and from every screen reader query.
TLM_API LRESULT CALLBACK ZoneWindowProc(HWND zone, UINT message, WPARAM wParam, LPARAM lParam);
// The page behind a zone, or null for any other window and for a zone whose page let it go.
TLM_API Page* PageOfZone(HWND zone);
// Gives the zone page's behaviour; DetachZone (from any thread) leaves it a plain control.
void AttachZone(HWND zone, Page* page);
void DetachZone(HWND zone);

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
