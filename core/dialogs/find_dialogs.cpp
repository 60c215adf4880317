// The find, search-and-replace and go-to-line dialogs: a record in, the answer out.
#include "core/dialogs/find_dialogs.hpp"
#include "core/text/line_entry.hpp"
#include "core/text/regex.hpp"
#include "core/text/strings.hpp"
#include "core/text/text_utils.hpp"
#include "core/win32/library.hpp"
#include "core/win32/window_text.hpp"
#include "resources/core/dialog_ids.h"
#include <exception>

// Each open dialog has its own record (the caller's frame): dialogs may nest through the modal
// loops of timers and script calls.
namespace {
// The result is null until WM_INITDIALOG has stored the pointer, so call this only for later
// messages. Record must be the type that was handed to Run: the cast checks nothing.
template <typename Record>
Record* RecordOf(HWND dialog) {
  return reinterpret_cast<Record*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// The text without its letter: a control that cannot take the focus must not answer one.
std::wstring WithoutLetter(std::wstring text) {
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] != L'&') continue;
    if (i + 1 < text.size() && text[i + 1] == L'&') {
      i++;  // "&&" is an ampersand
      continue;
    }
    text.erase(i, 1);
    break;
  }
  return text;
}

// Sets a control's text and state; a disabled one shows its text without its letter.
void SetItem(HWND dialog, int id, const char* key, bool colon = false, bool enabled = true) {
  std::wstring text = LibraryTranslate(key);
  if (colon) text += L":";
  SetDlgItemTextW(dialog, id, (enabled ? text : WithoutLetter(text)).c_str());
  EnableWindow(GetDlgItem(dialog, id), enabled);
}

void InitGoToLine(HWND dialog, const GoToLineDialogRecord& record) {
  SetWindowTextW(dialog, LibraryTranslate("Go to line").c_str());
  // This is the text passed to LibraryTranslate below, so change both together. Untranslated and
  // with a lineCount of 250, the label reads "Enter a line number between 1 and 250:".
  const std::wstring key = L"Enter a line number between 1 and %d";
  std::wstring label =
      snwprintf(128, FormatOrKey(LibraryTranslate("Enter a line number between 1 and %d"), key), record.lineCount);
  SetDlgItemTextW(dialog, IDC_DIALOG_PROMPT, (label + L":").c_str());
  SetItem(dialog, IDOK, "&OK");
  SetItem(dialog, IDCANCEL, "Ca&ncel");
  // A currentLine of 41 is shown as 42. FALSE writes the number as unsigned, so currentLine is
  // expected to be 0 or more.
  SetDlgItemInt(dialog, IDC_DIALOG_FIELD, static_cast<UINT>(record.currentLine + 1), FALSE);
}

// Anything but a number is refused with the range there is, and the field keeps the focus with
// its text selected for typing over.
bool AnswerGoToLine(HWND dialog, GoToLineDialogRecord& record) {
  std::wstring entry = GetDlgItemTextW(dialog, IDC_DIALOG_FIELD);
  if (!IsLineNumberEntry(entry)) {
    const std::wstring key = L"Not a line number. Enter a line number between 1 and %d.";
    std::wstring text =
        snwprintf(256, FormatOrKey(LibraryTranslate("Not a line number. Enter a line number between 1 and %d."), key),
                  record.lineCount);
    MessageBoxW(dialog, text.c_str(), LibraryTranslate("Error").c_str(), MB_ICONERROR | MB_OK);
    HWND field = GetDlgItem(dialog, IDC_DIALOG_FIELD);
    SetFocus(field);
    SendMessageW(field, EM_SETSEL, 0, -1);
    return false;
  }
  record.entry = entry;
  return true;
}

void InitSearch(HWND dialog, const SearchDialogRecord& record) {
  bool replace = record.replace;
  FindRecord initial;
  if (!record.history.empty()) initial = record.history.front();
  SetWindowTextW(dialog, LibraryTranslate(replace ? "Search and replace" : "Find").c_str());
  SetItem(dialog, IDOK, replace ? "Replace &all" : "&OK");
  SetItem(dialog, IDCANCEL, "Ca&ncel");
  // A label is enabled with the field it names, so that a letter always reaches a field that takes
  // it: the replacement in replace mode only, the direction in find mode only.
  SetItem(dialog, IDC_FIND_SEARCH_LABEL, "&Search for", true);
  SetItem(dialog, IDC_FIND_REPLACEMENT_LABEL, "&Replace with", true, replace);
  SetItem(dialog, IDC_FIND_DIRECTION_LABEL, "Direction", true, !replace);
  SetItem(dialog, IDC_FIND_CASE, "&Case sensitive");
  SetItem(dialog, IDC_FIND_REGEX, "Regular e&xpression");
  SetItem(dialog, IDC_FIND_UP, "&Up", false, !replace);
  SetItem(dialog, IDC_FIND_DOWN, "&Down", false, !replace);
  EnableWindow(GetDlgItem(dialog, IDC_FIND_REPLACEMENT), replace);
  HWND search = GetDlgItem(dialog, IDC_FIND_SEARCH);
  HWND replacement = GetDlgItem(dialog, IDC_FIND_REPLACEMENT);
  for (const FindRecord& offered : record.history) {
    SendMessageW(search, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(offered.search.c_str()));
    SendMessageW(replacement, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(offered.replacement.c_str()));
  }
  SetWindowTextW(search, initial.search.c_str());
  SetWindowTextW(replacement, initial.replacement.c_str());
  CheckDlgButton(dialog, IDC_FIND_CASE, (initial.flags & FIND_CASE_SENSITIVE) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_FIND_REGEX, (initial.flags & FIND_REGEX) ? BST_CHECKED : BST_UNCHECKED);
  CheckRadioButton(dialog, IDC_FIND_UP, IDC_FIND_DOWN, (initial.flags & FIND_UP) ? IDC_FIND_UP : IDC_FIND_DOWN);
}

// The fields as a search; a replace has no direction.
FindRecord AskedSearch(HWND dialog, bool replace) {
  FindRecord asked;
  asked.search = GetDlgItemTextW(dialog, IDC_FIND_SEARCH);
  if (IsDlgButtonChecked(dialog, IDC_FIND_CASE) == BST_CHECKED) asked.flags |= FIND_CASE_SENSITIVE;
  if (IsDlgButtonChecked(dialog, IDC_FIND_REGEX) == BST_CHECKED) asked.flags |= FIND_REGEX;
  if (replace)
    asked.replacement = GetDlgItemTextW(dialog, IDC_FIND_REPLACEMENT);
  else if (IsDlgButtonChecked(dialog, IDC_FIND_UP) == BST_CHECKED)
    asked.flags |= FIND_UP;
  return asked;
}

// A regular expression that does not compile: says why and keeps the dialog open on the field.
bool RefusedPattern(HWND dialog, const FindRecord& asked) {
  // Plain text is never compiled: a search for "(" passes here unless the regular expression box
  // is checked.
  if (!(asked.flags & FIND_REGEX)) return false;
  try {
    // A pattern that does not compile throws, so the next line is reached only by a valid one.
    preg_check(asked.search, true);
    return false;
  } catch (const std::exception& error) {
    MessageBoxW(dialog, Utf8ToWide(error.what()).c_str(), LibraryTranslate("Error").c_str(), MB_ICONERROR);
    SetFocus(GetDlgItem(dialog, IDC_FIND_SEARCH));
    return true;
  }
}

bool AnswerSearch(HWND dialog, SearchDialogRecord& record) {
  FindRecord asked = AskedSearch(dialog, record.replace);
  // The answer is written only after this check, so cancelling after a refusal leaves
  // record.answer as the caller passed it.
  if (RefusedPattern(dialog, asked)) return false;
  record.answer = asked;
  return true;
}

// The procedure of both dialogs: Init fills the dialog from the record; on OK, Answer writes the
// answer into the record, or gives false to keep the dialog open.
template <typename Record, void (*Init)(HWND, const Record&), bool (*Answer)(HWND, Record&)>
INT_PTR CALLBACK RecordDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // Only this message carries the record in lParam. OK finds it again through DWLP_USER, so it
    // must be stored here.
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    Init(dialog, *reinterpret_cast<Record*>(lParam));
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  int id = LOWORD(wParam);
  // Enter and Escape also arrive as these two ids. Notifications from the other controls are left
  // to the system.
  if (id != IDOK && id != IDCANCEL) return FALSE;
  if (id == IDOK && !Answer(dialog, *RecordOf<Record>(dialog))) return TRUE;
  // The id becomes the result of DialogBoxParamW, and so of Run.
  EndDialog(dialog, id);
  return TRUE;
}

// The void pointer loses the record's type: proc must be the RecordDialogProc made for that same
// type. The call returns only after the dialog has ended, so a record in the caller's frame lives
// long enough.
int Run(HWND owner, int templateId, DLGPROC proc, void* record) {
  return static_cast<int>(
      DialogBoxParamW(LibraryModule(), MAKEINTRESOURCEW(templateId), owner, proc, reinterpret_cast<LPARAM>(record)));
}
}  // namespace

int SearchDialog(HWND owner, SearchDialogRecord& record) {
  return Run(owner, IDD_FIND, RecordDialogProc<SearchDialogRecord, InitSearch, AnswerSearch>, &record);
}

int GoToLineDialog(HWND owner, GoToLineDialogRecord& record) {
  return Run(owner, IDD_GO_TO_LINE, RecordDialogProc<GoToLineDialogRecord, InitGoToLine, AnswerGoToLine>, &record);
}
