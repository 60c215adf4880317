// The library's choice and input dialogs (templates IDD_CHOICE and IDD_INPUT).
#include "core/dialogs/dialogs.hpp"
#include "core/win32/library.hpp"
#include "core/win32/window_text.hpp"
#include "resources/core/dialog_ids.h"
#include <commctrl.h>
#include <cwctype>

namespace {
// Each open dialog has its own record (the caller's frame): a modal loop runs timers and UI
// calls, which may open another dialog of the same kind on top.
struct ChoiceRecord {
  // The three references borrow ChoiceDialog's own arguments, which stay alive because
  // DialogBoxParamW returns only once the dialog has closed.
  const std::vector<std::wstring>& options;
  const std::wstring& prompt;
  const std::wstring& title;
  int selection;  // in: the initial index; out: the answer
};

struct InputRecord {
  const std::vector<std::wstring>& suggestions;
  const std::wstring& prompt;
  const std::wstring& title;
  std::wstring text;  // in: the initial text; out: the answer
};

// Survives from one choice dialog to the next, like the user's typing.
TypeAhead choiceTypeAhead;

constexpr UINT_PTR kTypeAheadSubclassId = 1;

// Gives null until WM_INITDIALOG has stored the pointer, so only the command handlers, which run
// after that, may use it.
template <typename Record>
Record* RecordOf(HWND dialog) {
  return reinterpret_cast<Record*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

void SetButtonLabels(HWND dialog) {
  SetDlgItemTextW(dialog, IDOK, LibraryTranslate("&OK").c_str());
  SetDlgItemTextW(dialog, IDCANCEL, LibraryTranslate("Ca&ncel").c_str());
}

// Takes over the list's typed search: characters from 32 up extend the shared prefix and move the
// selection, while every other message goes on to the list unchanged.
LRESULT CALLBACK ChoiceListTypeAhead(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  // The subclass has to come off before the window is gone; the message itself still reaches
  // DefSubclassProc through the next line.
  if (message == WM_NCDESTROY) RemoveWindowSubclass(list, ChoiceListTypeAhead, kTypeAheadSubclassId);
  if (message != WM_CHAR || wParam < 32) return DefSubclassProc(list, message, wParam, lParam);
  int current = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
  // A copy, because cutting it to one letter below must leave the stored prefix whole for the next
  // Type and Repeats.
  std::wstring prefix = choiceTypeAhead.Type(static_cast<wchar_t>(wParam), GetTickCount());
  // From the current entry on, wrapping around; with nothing selected from the first. One letter
  // typed again and again goes on to the next entry that begins with it, as in a standard list.
  bool cycling = choiceTypeAhead.Repeats();
  if (cycling) prefix.resize(1);
  // LB_FINDSTRING starts with the entry after the one given. With entry 4 selected, a growing
  // prefix passes 3, so entry 4 may stay selected if it still matches; a repeated letter passes 4
  // and begins at entry 5. With entry 0 or nothing selected, a growing prefix passes -1 and the
  // search begins at the first entry.
  WPARAM before = current == LB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(cycling ? current : current - 1);
  int found = static_cast<int>(SendMessageW(list, LB_FINDSTRING, before, reinterpret_cast<LPARAM>(prefix.c_str())));
  if (found == LB_ERR)
    MessageBeep(MB_OK);
  else if (found != current)
    SendMessageW(list, LB_SETCURSEL, found, 0);
  return 0;  // consumed: the list's own one-letter search must not run
}

INT_PTR CALLBACK ChoiceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      ChoiceRecord& record = *reinterpret_cast<ChoiceRecord*>(lParam);
      SetButtonLabels(dialog);
      SetDlgItemTextW(dialog, IDC_DIALOG_PROMPT, record.prompt.c_str());
      SetWindowTextW(dialog, record.title.c_str());
      HWND list = GetDlgItem(dialog, IDC_DIALOG_FIELD);
      SendMessageW(list, LB_RESETCONTENT, 0, 0);
      for (size_t i = 0; i < record.options.size(); ++i) {
        LRESULT index = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(record.options[i].c_str()));
        // Each entry carries its index in options, which OK reads back as the answer. A negative
        // result means the entry was not added, so there is nothing to label.
        if (index >= 0) SendMessageW(list, LB_SETITEMDATA, index, static_cast<LPARAM>(i));
      }
      // With three options, 0 to 2 select an entry; 3 or -1 sends -1, which clears the selection.
      bool inList = record.selection >= 0 && static_cast<size_t>(record.selection) < record.options.size();
      SendMessageW(list, LB_SETCURSEL, inList ? record.selection : -1, 0);
      SetWindowSubclass(list, ChoiceListTypeAhead, kTypeAheadSubclassId, 0);
      SetFocus(list);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        // OK with nothing selected answers -1, the same as a cancel.
        int selected = static_cast<int>(SendDlgItemMessageW(dialog, IDC_DIALOG_FIELD, LB_GETCURSEL, 0, 0));
        RecordOf<ChoiceRecord>(dialog)->selection =
            selected == LB_ERR
                ? -1
                : static_cast<int>(SendDlgItemMessageW(dialog, IDC_DIALOG_FIELD, LB_GETITEMDATA, selected, 0));
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      // Escape and the close box arrive here as IDCANCEL too. The record still holds the initial
      // index, so it must be overwritten.
      if (LOWORD(wParam) == IDCANCEL) {
        RecordOf<ChoiceRecord>(dialog)->selection = -1;
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

INT_PTR CALLBACK InputDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      InputRecord& record = *reinterpret_cast<InputRecord*>(lParam);
      HWND field = GetDlgItem(dialog, IDC_DIALOG_FIELD);
      // Has to come before the initial text is set, since resetting a combo box empties its edit
      // field as well as its list.
      SendMessageW(field, CB_RESETCONTENT, 0, 0);
      SetButtonLabels(dialog);
      SetDlgItemTextW(dialog, IDC_DIALOG_PROMPT, record.prompt.c_str());
      SetWindowTextW(field, record.text.c_str());
      SetWindowTextW(dialog, record.title.c_str());
      for (const std::wstring& suggestion : record.suggestions)
        SendMessageW(field, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(suggestion.c_str()));
      // TRUE leaves the focus to the dialog manager, unlike the choice dialog, which sets it
      // itself.
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        RecordOf<InputRecord>(dialog)->text = GetDlgItemTextW(dialog, IDC_DIALOG_FIELD);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        // Drops the initial text still held in the record. The caller cannot tell this from OK on
        // an empty field, as both give "".
        RecordOf<InputRecord>(dialog)->text.clear();
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
  }
  return FALSE;
}
}  // namespace

const std::wstring& TypeAhead::Type(wchar_t c, DWORD now) {
  // The unsigned difference stays right when the tick count wraps: last 0xFFFFFF00 and now 0x64
  // are 356 ms apart, so the prefix goes on. A gap of exactly 500 ms also continues it.
  if (!started || now - last > kPauseMilliseconds) prefix.clear();
  started = true;
  last = now;
  prefix.push_back(c);
  return prefix;
}

// "a" and "ab" give false, "aA" gives true; a single letter is still an ordinary prefix.
bool TypeAhead::Repeats() const {
  if (prefix.size() < 2) return false;
  for (wchar_t c : prefix)
    if (std::towlower(c) != std::towlower(prefix[0])) return false;
  return true;
}

int ChoiceDialog(HWND owner, const std::wstring& title, const std::wstring& prompt,
                 const std::vector<std::wstring>& options, int initialIndex) {
  // Filled in the order of the fields, prompt before title, the reverse of the parameters; both
  // are strings, so a swap would compile unnoticed.
  ChoiceRecord record{options, prompt, title, initialIndex};
  // The result is ignored because the procedure leaves the answer in the record; if no dialog
  // opens, selection is still initialIndex.
  DialogBoxParamW(LibraryModule(), MAKEINTRESOURCEW(IDD_CHOICE), owner, ChoiceDialogProc,
                  reinterpret_cast<LPARAM>(&record));
  return record.selection;
}

std::wstring InputDialog(HWND owner, const std::wstring& title, const std::wstring& prompt,
                         const std::wstring& initialText, const std::vector<std::wstring>& suggestions) {
  InputRecord record{suggestions, prompt, title, initialText};
  // Runs until EndDialog. Without a dialog, the record's copy of initialText comes back untouched.
  DialogBoxParamW(LibraryModule(), MAKEINTRESOURCEW(IDD_INPUT), owner, InputDialogProc,
                  reinterpret_cast<LPARAM>(&record));
  return record.text;
}
