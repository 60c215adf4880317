// Modal dialogs that return the user's answer: the system's open/save, font, colour and folder
// dialogs, and the library's own choice and input dialogs. UI thread only. A cancelled dialog,
// or one the system cannot show, gives the answer for nothing chosen.
#pragma once
#include "core/abi/api.hpp"
#include <windows.h>
#include <string>
#include <vector>

enum : int {
  FILE_DIALOG_SAVE = 0,
  FILE_DIALOG_OPEN = 1,
  FILE_DIALOG_OPEN_MULTIPLE = 3,
};

// mode: FILE_DIALOG_*. filters: display names and patterns separated by '|' ("Text|*.txt|All|*.*"),
// may be empty. filterIndex: in, the filter shown first (from 1); out, the filter in force when
// confirmed; may be null. The chosen path; with several files chosen "folder|name1|name2".
// "" when cancelled.
TLM_API std::wstring FileDialog(HWND owner, int mode, const std::wstring& initialName, const std::wstring& title,
                                std::wstring filters, int* filterIndex);
// The Open dialog with multiple selection (answer as for FileDialog) and its "Open as read-only"
// box, which starts as readOnly says and, when confirmed, is written back into it.
TLM_API std::wstring OpenFilesDialog(HWND owner, const std::wstring& initialName, const std::wstring& title,
                                     const std::wstring& filters, bool& readOnly);
// Starts at font and writes the choice back into it; true when confirmed.
TLM_API bool FontDialog(HWND owner, LOGFONTW& font);
// The chosen colour, or initial when cancelled.
TLM_API COLORREF ColorDialog(HWND owner, COLORREF initial);
// The chosen folder (or file, with includeFiles) below root ("" for the desktop); "" when
// cancelled or when the item has no file-system path.
TLM_API std::wstring FolderDialog(HWND owner, const std::wstring& initialFolder, const std::wstring& title,
                                  const std::wstring& root, bool includeFiles);
// The index of the chosen option, or -1. Typing in the list selects the first option that
// begins with the letters typed (each within 500 ms of the last); one letter typed repeatedly
// goes through the options that begin with it in turn. initialIndex outside the list
// selects nothing. When the dialog cannot be created: initialIndex.
TLM_API int ChoiceDialog(HWND owner, const std::wstring& title, const std::wstring& prompt,
                         const std::vector<std::wstring>& options, int initialIndex);
// The typed text, "" when cancelled. When the dialog cannot be created: initialText.
TLM_API std::wstring InputDialog(HWND owner, const std::wstring& title, const std::wstring& prompt,
                                 const std::wstring& initialText, const std::vector<std::wstring>& suggestions);

// The system's filter list for filters: every '|' a zero character, four zeros appended.
TLM_API std::wstring FileDialogFilterList(const std::wstring& filters);
// The answer held in a file dialog's buffer of size characters: the parts up to the double
// zero, joined by '|'.
TLM_API std::wstring FileDialogAnswer(const wchar_t* buffer, size_t size);

// The typed prefix of the choice list: a character more than 500 ms after the previous one
// starts a new prefix.
struct TLM_API TypeAhead {
  static const DWORD kPauseMilliseconds = 500;
  const std::wstring& Type(wchar_t c, DWORD now);
  // True when the prefix is one letter typed more than once (letter case aside).
  bool Repeats() const;
  std::wstring prefix;
  DWORD last = 0;
  bool started = false;
};
