// Texts of windows, dialog items, list boxes and edit controls as std::wstring. Called on the
// thread that owns the windows.
#pragma once
#include "core/abi/api.hpp"
#include "core/text/wide_buffer.hpp"
#include <windows.h>
#include <string>

TLM_API std::wstring GetWindowTextW(HWND window);
// The same text in memory that is not zero-filled first: for a document of megabytes.
TLM_API WideBuffer GetWindowTextBuffer(HWND window);
TLM_API std::wstring GetDlgItemTextW(HWND dialog, int id);
// "" for an index the list box rejects.
TLM_API std::wstring GetListBoxItemText(HWND list, int index);

// The text of line (0-based) of a multi-line edit control; lineStart is the line's first
// offset, or negative to look it up. "" for a line that does not exist; a line longer than
// EM_GETLINE can carry (65,534 characters) is read whole all the same.
TLM_API std::wstring EditGetLine(HWND edit, int line, int lineStart = -1);
// The caret's line.
TLM_API std::wstring EditGetLine(HWND edit);
TLM_API std::wstring EditGetSelectedText(HWND edit);
// The selection's ends, the lower one first whichever way it was made.
TLM_API void EditGetSelection(HWND edit, int& lower, int& upper);
// Text between two offsets; a negative offset counts from the end (-1 is length - 1), both are
// clamped to the text, and reversed ends are swapped.
TLM_API std::wstring EditGetSubstring(HWND edit, int start, int end);
