// Find, find next and previous, replace all, and what the page does with the find and go-to answers.
#include "core/page/find.hpp"
#include "core/dialogs/find_dialogs.hpp"
#include "core/win32/library.hpp"
#include "core/page/page.hpp"
#include "core/page/page_internal.hpp"
#include "core/page/status_outcome.hpp"
#include "core/text/regex.hpp"
#include "core/text/strings.hpp"
#include "core/text/text_utils.hpp"
#include "core/win32/window_text.hpp"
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

// "3 replacements", "1 replacement", or "No match for "x"", in the user's language.
std::wstring ReplaceOutcomeText(int count, const std::wstring& search) {
  if (count == 0)
    return snwprintf(512, FormatOrKey(PageTranslate("No match for \"%s\""), L"No match for \"%s\""), search.c_str());
  if (count == 1) return PageTranslate("1 replacement");
  return snwprintf(128, FormatOrKey(PageTranslate("%d replacements"), L"%d replacements"), count);
}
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
// The beep alone tells a screen-reader user nothing: the status line says what was not found.
void SayNotFound(const std::wstring& search) {
  const std::wstring key = L"\"%s\" not found";
  SayOnStatusLine(snwprintf(512, FormatOrKey(PageTranslate("\"%s\" not found"), key), search.c_str()));
}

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
    SayNotFound(record.search);
    return false;
  }
  ClearStatusOutcome();
  SendMessageW(page.zone, EM_SETSEL, match.first, match.second);
  SendMessageW(page.zone, EM_SCROLLCARET, 0, 0);
  // The status line of the page in view tells where the match is.
  AppContext* context = LibraryContext();
  if (context && context->statusBar && IsWindowVisible(page.zone)) page.UpdateStatusBar(context->statusBar);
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
  int count = 0;
  std::wstring result = preg_replace(text, search, replacement, !caseSensitive, !regex, count);
  // A replace that changes nothing is no edit: the page stays as it was, unmodified, with its
  // history. Otherwise the whole new text goes to the control at once, through the page's own
  // edit operation, so that the change is one undo record and a page type that records edits
  // differently sees it too. Without a selection the caret keeps its offset; with one the
  // result is selected.
  if (result != text) {
    if (selection)
      ReplaceTextRange(start, end, result, false);
    else
      ReplaceTextRange(0, static_cast<int>(text.size()), result, true);
    SetModified(true);
  }
  SayOnStatusLine(*this, ReplaceOutcomeText(count, search));
}

// The dialogs answer; the page acts on the answer. The page is held weakly meanwhile: a script
// or a timer may close it while a dialog is open, and then nothing is done.
namespace {
int CurrentLine(Page& page) {
  return static_cast<int>(SendMessageW(page.zone, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0));
}

int RunSearchDialog(Page& self, bool replace) {
  std::weak_ptr<Page> weak = self.weak_from_this();
  SearchDialogRecord record;
  record.replace = replace;
  record.history.assign(searchHistory.begin(), searchHistory.end());
  int answer = SearchDialog(LibraryMainWindow(), record);
  PagePtr page = weak.lock();
  if (answer != IDOK || !page) return answer;
  const FindRecord& asked = record.answer;
  bool caseSensitive = (asked.flags & FIND_CASE_SENSITIVE) != 0;
  bool regex = (asked.flags & FIND_REGEX) != 0;
  if (replace)
    page->FindReplace(asked.search, asked.replacement, caseSensitive, regex, false);
  else
    page->Find(asked.search, caseSensitive, regex, (asked.flags & FIND_UP) != 0, false);
  return answer;
}
}  // namespace

int Page::GoToDialog() {
  std::weak_ptr<Page> weak = weak_from_this();
  GoToLineDialogRecord record;
  record.lineCount = GetLineCount();
  record.currentLine = CurrentLine(*this);
  int answer = GoToLineDialog(LibraryMainWindow(), record);
  PagePtr page = weak.lock();
  if (answer != IDOK || !page) return answer;
  int line = GoToLineTarget(record.entry, CurrentLine(*page), page->GetLineCount());
  page->SetCurrentPosition(static_cast<int>(SendMessageW(page->zone, EM_LINEINDEX, line, 0)));
  return answer;
}

int Page::FindDialog() { return RunSearchDialog(*this, false); }
int Page::FindReplaceDialog() { return RunSearchDialog(*this, true); }
