// Find, find next and previous, replace all, and the go-to-line and find/replace dialogs.
#include "core/page/find.hpp"
#include "core/win32/library.hpp"
#include "core/page/page.hpp"
#include "core/page/page_internal.hpp"
#include "core/text/regex.hpp"
#include "core/text/strings.hpp"
#include "core/text/text_utils.hpp"
#include "core/win32/window_text.hpp"
#include "resources/core/dialog_ids.h"
#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <exception>

namespace {
// Newest first; lives as long as the library and is never saved.
std::list<FindRecord> searchHistory;

std::pair<int, int> Search(const std::wstring& text, const FindRecord& record, int from, bool backward) {
  bool icase = !(record.flags & FIND_CASE_SENSITIVE);
  bool literal = !(record.flags & FIND_REGEX);
  return backward ? preg_rsearch(text, record.search, from, icase, literal)
                  : preg_search(text, record.search, from, icase, literal);
}

bool Found(const std::pair<int, int>& match) { return match.first >= 0 && match.second >= 0; }
}  // namespace

bool AddToSearchHistory(std::list<FindRecord>& history, const FindRecord& record) {
  bool removed = false;
  for (auto it = history.begin(); it != history.end(); ++it) {
    if (*it == record) {
      history.erase(it);
      removed = true;
      break;
    }
  }
  history.push_front(record);
  return removed;
}

std::vector<FindRecord> SearchHistory() { return std::vector<FindRecord>(searchHistory.begin(), searchHistory.end()); }

void ClearSearchHistory() { searchHistory.clear(); }

std::pair<int, int> FindForward(const std::wstring& text, const FindRecord& record, int from) {
  std::pair<int, int> match = Search(text, record, from, false);
  if (Found(match) && match.first == from && match.second == from) {
    int length = static_cast<int>(text.size());
    if (from >= length) return std::make_pair(-1, -1);
    int next = from + 1;
    if (text[from] == L'\r' && next < length && text[next] == L'\n') ++next;
    match = Search(text, record, next, false);
  }
  return match;
}

std::pair<int, int> FindBackward(const std::wstring& text, const FindRecord& record, int from) {
  return Search(text, record, from, true);
}

int GoToLineTarget(const std::wstring& entry, int currentLine, int lineCount) {
  size_t first = entry.find_first_not_of(L" \t");
  bool relative = first != std::wstring::npos && (entry[first] == L'+' || entry[first] == L'-');
  long long number = wcstoll(entry.c_str(), nullptr, 0);
  // In 64 bits, so that a huge entry clamps instead of wrapping.
  long long line = relative ? number + currentLine : number - 1;
  if (line > static_cast<long long>(lineCount) - 1) line = static_cast<long long>(lineCount) - 1;
  if (line < 0) line = 0;
  return static_cast<int>(line);
}

namespace {
// The newest search again, from the selection's upper end forward or its lower end backward;
// without one the find dialog opens instead.
bool FindAgain(Page& page, bool backward) {
  if (searchHistory.empty()) {
    page.FindDialog();
    return false;
  }
  FindRecord record = searchHistory.front();
  int start = 0, end = 0;
  page.GetSelection(start, end);
  std::pair<int, int> match =
      backward ? FindBackward(page.GetText(), record, start) : FindForward(page.GetText(), record, end);
  if (!Found(match)) {
    MessageBeep(MB_ICONINFORMATION);
    return false;
  }
  SendMessageW(page.zone, EM_SETSEL, match.first, match.second);
  SendMessageW(page.zone, EM_SCROLLCARET, 0, 0);
  return true;
}
}  // namespace

bool Page::FindNext() { return FindAgain(*this, false); }

bool Page::FindPrev() { return FindAgain(*this, true); }

bool Page::Find(const std::wstring& text, bool caseSensitive, bool regex, bool up, bool stealthy) {
  FindRecord record;
  record.search = text;
  record.flags = (caseSensitive ? FIND_CASE_SENSITIVE : 0) | (regex ? FIND_REGEX : 0) | (up ? FIND_UP : 0);
  if (AddToSearchHistory(searchHistory, record)) stealthy = false;
  bool found = up ? FindPrev() : FindNext();
  // A stealthy search of a new text leaves the history as it was.
  if (stealthy && !searchHistory.empty() && searchHistory.front() == record) searchHistory.pop_front();
  return found;
}

void Page::FindReplace(const std::wstring& search, const std::wstring& replacement, bool caseSensitive, bool regex,
                       bool stealthy) {
  if (!stealthy) {
    FindRecord record;
    record.search = search;
    record.replacement = replacement;
    record.flags = (caseSensitive ? FIND_CASE_SENSITIVE : 0) | (regex ? FIND_REGEX : 0);
    AddToSearchHistory(searchHistory, record);
  }
  // The control would take EM_REPLACESEL even when read-only.
  if (IsReadOnly()) {
    MessageBeep(MB_ICONINFORMATION);
    return;
  }
  int start = 0, end = 0;
  GetSelection(start, end);
  bool selection = start != end;
  std::wstring text = selection ? GetTextSubstring(start, end) : GetText();
  std::wstring result = preg_replace(text, search, replacement, !caseSensitive, !regex);
  // Through the page's own edit operation, so that the change is one undo record and a page
  // type that records edits differently sees it too. Without a selection the caret keeps its
  // offset; with one the result is selected.
  if (selection)
    ReplaceTextRange(start, end, result, false);
  else
    ReplaceTextRange(0, static_cast<int>(text.size()), result, true);
  SetModified(true);
}

// The dialogs. Each keeps its own state (dialogs may nest through the modal loops of timers and
// script calls) and holds the page weakly: a script or timer may close it while the dialog is
// open.
namespace {
struct DialogState {
  std::weak_ptr<Page> page;
  bool replace = false;
};

DialogState* StateOf(HWND dialog) { return reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER)); }

void SetItem(HWND dialog, int id, const char* key, bool colon = false) {
  std::wstring text = PageTranslate(key);
  if (colon) text += L":";
  SetDlgItemTextW(dialog, id, text.c_str());
}

INT_PTR CALLBACK GoToLineProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    PagePtr page = reinterpret_cast<DialogState*>(lParam)->page.lock();
    if (!page) {
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    }
    int count = page->GetLineCount();
    SetWindowTextW(dialog, PageTranslate("Go to line").c_str());
    const std::wstring key = L"Enter a line number between 1 and %d";
    std::wstring label = snwprintf(128, FormatOrKey(PageTranslate("Enter a line number between 1 and %d"), key), count);
    SetDlgItemTextW(dialog, IDC_DIALOG_PROMPT, (label + L":").c_str());
    SetItem(dialog, IDOK, "&OK");
    SetItem(dialog, IDCANCEL, "Ca&ncel");
    int line = static_cast<int>(SendMessageW(page->zone, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0));
    SetDlgItemInt(dialog, IDC_DIALOG_FIELD, static_cast<UINT>(line + 1), FALSE);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    int id = LOWORD(wParam);
    if (id == IDOK) {
      DialogState* state = StateOf(dialog);
      PagePtr page = state ? state->page.lock() : nullptr;
      if (page) {
        int current = static_cast<int>(SendMessageW(page->zone, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0));
        int line = GoToLineTarget(GetDlgItemTextW(dialog, IDC_DIALOG_FIELD), current, page->GetLineCount());
        page->SetCurrentPosition(static_cast<int>(SendMessageW(page->zone, EM_LINEINDEX, line, 0)));
      }
      EndDialog(dialog, id);
      return TRUE;
    }
    if (id == IDCANCEL) {
      EndDialog(dialog, id);
      return TRUE;
    }
  }
  return FALSE;
}

INT_PTR CALLBACK FindProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    bool replace = reinterpret_cast<DialogState*>(lParam)->replace;
    FindRecord initial;
    if (!searchHistory.empty()) initial = searchHistory.front();
    SetWindowTextW(dialog, PageTranslate(replace ? "Search and replace" : "Find").c_str());
    SetItem(dialog, IDOK, replace ? "Replace &all" : "&OK");
    SetItem(dialog, IDCANCEL, "Ca&ncel");
    SetItem(dialog, IDC_FIND_SEARCH_LABEL, "&Search for", true);
    SetItem(dialog, IDC_FIND_REPLACEMENT_LABEL, "&Replace with", true);
    SetItem(dialog, IDC_FIND_DIRECTION_LABEL, "Direction", true);
    SetItem(dialog, IDC_FIND_CASE, "&Case sensitive");
    SetItem(dialog, IDC_FIND_REGEX, "Regular e&xpression");
    SetItem(dialog, IDC_FIND_UP, "&Up");
    SetItem(dialog, IDC_FIND_DOWN, "&Down");
    EnableWindow(GetDlgItem(dialog, IDC_FIND_REPLACEMENT), replace);
    EnableWindow(GetDlgItem(dialog, IDC_FIND_UP), !replace);
    EnableWindow(GetDlgItem(dialog, IDC_FIND_DOWN), !replace);
    HWND search = GetDlgItem(dialog, IDC_FIND_SEARCH);
    HWND replacement = GetDlgItem(dialog, IDC_FIND_REPLACEMENT);
    for (const FindRecord& record : searchHistory) {
      SendMessageW(search, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(record.search.c_str()));
      SendMessageW(replacement, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(record.replacement.c_str()));
    }
    SetWindowTextW(search, initial.search.c_str());
    SetWindowTextW(replacement, initial.replacement.c_str());
    CheckDlgButton(dialog, IDC_FIND_CASE, (initial.flags & FIND_CASE_SENSITIVE) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_FIND_REGEX, (initial.flags & FIND_REGEX) ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(dialog, IDC_FIND_UP, IDC_FIND_DOWN, (initial.flags & FIND_UP) ? IDC_FIND_UP : IDC_FIND_DOWN);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    int id = LOWORD(wParam);
    if (id == IDOK) {
      bool replace = IsWindowEnabled(GetDlgItem(dialog, IDC_FIND_REPLACEMENT)) != FALSE;
      bool caseSensitive = IsDlgButtonChecked(dialog, IDC_FIND_CASE) == BST_CHECKED;
      bool regex = IsDlgButtonChecked(dialog, IDC_FIND_REGEX) == BST_CHECKED;
      bool up = IsDlgButtonChecked(dialog, IDC_FIND_UP) == BST_CHECKED;
      std::wstring search = GetDlgItemTextW(dialog, IDC_FIND_SEARCH);
      std::wstring replacement = GetDlgItemTextW(dialog, IDC_FIND_REPLACEMENT);
      if (regex) {
        try {
          preg_check(search, true);
        } catch (const std::exception& error) {
          MessageBoxW(dialog, Utf8ToWide(error.what()).c_str(), PageTranslate("Error").c_str(), MB_ICONERROR);
          SetFocus(GetDlgItem(dialog, IDC_FIND_SEARCH));
          return TRUE;
        }
      }
      DialogState* state = StateOf(dialog);
      PagePtr page = state ? state->page.lock() : nullptr;
      if (page) {
        if (replace)
          page->FindReplace(search, replacement, caseSensitive, regex, false);
        else
          page->Find(search, caseSensitive, regex, up, false);
      }
      EndDialog(dialog, id);
      return TRUE;
    }
    if (id == IDCANCEL) {
      EndDialog(dialog, id);
      return TRUE;
    }
  }
  return FALSE;
}

int RunDialog(Page& page, int templateId, DLGPROC proc, bool replace) {
  DialogState state;
  state.page = page.shared_from_this();
  state.replace = replace;
  return static_cast<int>(DialogBoxParamW(LibraryModule(), MAKEINTRESOURCEW(templateId), LibraryMainWindow(), proc,
                                          reinterpret_cast<LPARAM>(&state)));
}
}  // namespace

int Page::GoToDialog() { return RunDialog(*this, IDD_GO_TO_LINE, GoToLineProc, false); }
int Page::FindDialog() { return RunDialog(*this, IDD_FIND, FindProc, false); }
int Page::FindReplaceDialog() { return RunDialog(*this, IDD_FIND, FindProc, true); }
