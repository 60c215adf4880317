/*
 * Checks searching, replacing and going to a line on real pages, both by direct calls and through
 * the dialogs. WithText gives a page with its caret at 0 and its modified flag clear, and
 * Selection reads back what a search selected, so results are compared as offset pairs. Searches
 * feed a history that outlives the page, so the PageFind fixture empties it before and after its
 * tests. A dialog test first sets up a DialogDriver with handlers keyed by window title, then
 * makes the call that blocks until the dialog closes, and checks what the handlers stored once
 * Finish has returned.
 */
#include "core/page/find.hpp"
#include "tests/support/dialog_driver.hpp"
#include "tests/support/page_fixture.hpp"
#include "tests/support/program_driver.hpp"
#include "core/text/strings.hpp"
#include "resources/core/dialog_ids.h"
#include <vector>

class PageFind : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // The history belongs to no single page: a record left by another test would change the counts
    // below, and would keep FindNext from opening the dialog in the test that needs an empty
    // history.
    ClearSearchHistory();
  }
  void TearDown() override {
    ClearSearchHistory();
    PageTest::TearDown();
  }
  PagePtr WithText(const std::wstring& text) {
    PagePtr page = NewPage();
    page->SetText(text);
    page->SetModified(false);
    page->SetCurrentPosition(0);
    return page;
  }
  // Gives start and end offsets, the end exclusive: "one" at the start of a text is (0, 3). With
  // nothing selected both are the caret, as in (5, 5).
  static std::pair<int, int> Selection(const PagePtr& page) {
    int s = 0, e = 0;
    page->GetSelection(s, e);
    return {s, e};
  }
};

// The result tells whether an equal record was already there. Adding a, b, a gives false, false,
// true and leaves two records with a in front, so a repeat moves its record and does not copy it.
TEST(SearchHistory, UpdateKeepsOneRecordPerSearchAtTheFront) {
  std::list<FindRecord> history;
  FindRecord a{L"a", L"", 0}, b{L"b", L"", FIND_REGEX}, aUp{L"a", L"", FIND_UP}, aReplace{L"a", L"x", 0};
  EXPECT_FALSE(AddToSearchHistory(history, a));
  EXPECT_FALSE(AddToSearchHistory(history, b));
  EXPECT_TRUE(AddToSearchHistory(history, a));
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history.front().search, L"a");
  // Another direction or a replacement is another record; a find-down and an empty replace are one.
  EXPECT_FALSE(AddToSearchHistory(history, aUp));
  EXPECT_FALSE(AddToSearchHistory(history, aReplace));
  EXPECT_TRUE(AddToSearchHistory(history, FindRecord{L"a", L"", 0}));
  EXPECT_EQ(history.size(), 4u);
}

TEST(GoToLine, EntriesAndTheirLines) {
  struct Case {
    const wchar_t* entry;
    int current, count, line;
  } cases[] = {
      {L"", 4, 20, 0},
      {L"0", 4, 20, 0},
      {L"1", 4, 20, 0},
      {L"+0", 4, 20, 4},
      {L"+3", 4, 20, 7},
      {L"-2", 4, 20, 2},
      {L"-100", 4, 20, 0},
      {L"999", 4, 20, 19},
      {L"010", 0, 20, 7},
      {L"0x10", 0, 20, 15},
      {L"99999999999999", 4, 20, 19},
      {L"+2147483647", 10, 20, 19},
      {L"abc", 4, 20, 0},
      {L"5", 0, 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GoToLineTarget(c.entry, c.current, c.count), c.line) << WideToUtf8(c.entry);
}

// The flags of Find are, in order, case-sensitive, regex, upward and stealthy. In this text "one"
// stands at 0, 8 and 16, and "two" at 4 and 12.
TEST_F(PageFind, FindNextWalksForwardWithoutWrappingAndFindPrevBack) {
  PagePtr page = WithText(L"one two one two one");
  EXPECT_TRUE(page->Find(L"ONE", false, false, false, false));
  EXPECT_EQ(Selection(page), std::make_pair(0, 3));
  EXPECT_TRUE(page->FindNext());
  EXPECT_EQ(Selection(page), std::make_pair(8, 11));
  EXPECT_TRUE(page->FindNext());
  EXPECT_EQ(Selection(page), std::make_pair(16, 19));
  EXPECT_FALSE(page->FindNext());  // the end: a beep, no wrap
  EXPECT_EQ(Selection(page), std::make_pair(16, 19));
  // The search back has to begin before the start of the selection (16, 19). Begun at its end, it
  // would find the same match again and never reach 8.
  EXPECT_TRUE(page->FindPrev());
  EXPECT_EQ(Selection(page), std::make_pair(8, 11));
  EXPECT_TRUE(page->FindPrev());
  EXPECT_EQ(Selection(page), std::make_pair(0, 3));
  EXPECT_FALSE(page->FindPrev());
  // Case sensitivity and the upward search of Find itself.
  page->SetCurrentPosition(19);
  // The text holds only lower-case "one", so the case-sensitive search fails, though the same word
  // was found above with case ignored. The next search, upward from the end, takes the nearest
  // "two", at 12, and not the one at 4.
  EXPECT_FALSE(page->Find(L"ONE", true, false, true, false));
  EXPECT_TRUE(page->Find(L"t.o", false, true, true, false));
  EXPECT_EQ(Selection(page), std::make_pair(12, 15));
}

// Line starts are at 0, 4 and 6, as each CR LF takes two offsets and the second line is empty. The
// caret begins at 0, where "^" matches without moving anything, so the first match reported is the
// one at 4.
TEST_F(PageFind, AnEmptyMatchNeverTrapsFindNext) {
  PagePtr page = WithText(L"ab\r\n\r\ncd");
  ASSERT_TRUE(page->Find(L"^", false, true, false, false));
  std::vector<int> starts{Selection(page).first};
  // The bound of 10 ends the loop even if FindNext kept returning the same place; the comparison
  // below would then show the repeated offsets.
  for (int i = 0; i < 10 && page->FindNext(); ++i) starts.push_back(Selection(page).first);
  // An empty match right at the caret is passed over, so the search moves on.
  EXPECT_EQ(starts, (std::vector<int>{4, 6}));
  // A pattern that matches nothing or something: each call moves on.
  page->SetCurrentPosition(0);
  // "x*" matches the empty string at any offset of this text, which has no x. With 8 characters
  // there are few places to stop at, so reaching 50 calls would mean that the search no longer
  // advances.
  ASSERT_TRUE(page->Find(L"x*", false, true, false, false));
  int calls = 1;
  while (page->FindNext() && calls < 50) ++calls;
  EXPECT_LT(calls, 50);
}

TEST_F(PageFind, StealthySearchesLeaveTheHistoryAlone) {
  PagePtr page = WithText(L"alpha beta gamma");
  page->Find(L"beta", false, false, false, false);
  page->Find(L"gamma", false, false, false, false);
  // The selection is on "gamma" by now, so "alpha" lies behind it and is found only by searching
  // upward. The last argument makes the search stealthy, and no third record appears.
  EXPECT_TRUE(page->Find(L"alpha", false, false, true, true));
  std::vector<FindRecord> history = SearchHistory();
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].search, L"gamma");
  // Equal to an older record: it moves to the front.
  page->Find(L"beta", false, false, false, true);
  // The vector is a copy taken earlier, so it has to be read again to show the new order.
  history = SearchHistory();
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].search, L"beta");
  // Here the stealthy flag is the fifth argument, after case and regex. No equal record exists, so
  // there is none to move and none is added.
  page->FindReplace(L"zeta", L"eta", false, false, true);
  EXPECT_EQ(SearchHistory().size(), 2u);
}

// With nothing selected the whole text is worked on, and with a selection just that range. Each
// call must be a single undo step however many matches it replaced.
TEST_F(PageFind, ReplaceAllInTheSelectionOrTheWholeTextIsOneUndoStep) {
  PagePtr page = WithText(L"cat cat cat");
  page->SetCurrentPosition(5);
  page->FindReplace(L"cat", L"dog", false, false, false);
  EXPECT_EQ(page->GetText(), L"dog dog dog");
  EXPECT_EQ(Selection(page), std::make_pair(5, 5));
  EXPECT_TRUE(page->IsModified());
  // Offsets 4 to 11 cover the second and third "dog". The first stays as it is, and "$1" puts back
  // the captured "d", giving "dig".
  page->SetSelection(4, 11);
  page->FindReplace(L"(d)og", L"$1ig", false, true, false);
  EXPECT_EQ(page->GetText(), L"dog dig dig");
  EXPECT_EQ(Selection(page), std::make_pair(4, 11));
  page->Undo();
  EXPECT_EQ(page->GetText(), L"dog dog dog");
  page->Undo();
  EXPECT_EQ(page->GetText(), L"cat cat cat");
  page->Redo();
  EXPECT_EQ(page->GetText(), L"dog dog dog");
  ASSERT_FALSE(SearchHistory().empty());
  // The record keeps the replacement as it was typed, with "$1" unexpanded, so that it can be used
  // again.
  EXPECT_EQ(SearchHistory()[0].replacement, L"$1ig");
}

// A replace that changes nothing is no edit: the page stays unmodified, its history and its
// selection as they were (with or without a selection to work in).
TEST_F(PageFind, AReplaceThatChangesNothingLeavesThePageAsItWas) {
  // The cases are a search with no match, a pattern that does not compile, a replacement equal to
  // its match, a match outside the selection (the "x" at 2 when only offset 1 is selected), and an
  // equal replacement inside a selection.
  struct Case {
    const wchar_t* search;
    const wchar_t* replacement;
    bool regex;
    int start, end;  // the selection
  };
  for (const Case& c : {Case{L"none", L"x", false, 0, 0}, Case{L"(", L"x", true, 2, 2}, Case{L"t", L"t", false, 0, 0},
                        Case{L"x", L"y", false, 1, 2}, Case{L"e", L"e", false, 0, 4}}) {
    PagePtr page = WithText(L"text");
    page->ReplaceTextRange(4, 4, L"!", true);  // one record in the history
    page->SetModified(false);
    page->SetSelection(c.start, c.end);
    // Both values are compared afterwards: a replace could add a record, or move the position
    // within the records while their number stays the same.
    size_t records = page->undoHistory.size();
    int position = page->undoPosition;
    page->FindReplace(c.search, c.replacement, false, c.regex, false);
    EXPECT_EQ(page->GetText(), L"text!") << c.search;
    EXPECT_FALSE(page->IsModified()) << c.search;
    EXPECT_EQ(page->undoHistory.size(), records) << c.search;
    EXPECT_EQ(page->undoPosition, position) << c.search;
    EXPECT_EQ(Selection(page), std::make_pair(c.start, c.end)) << c.search;
  }
  EXPECT_FALSE(WithText(L"text")->Find(L"(", false, true, false, false));
}

TEST_F(PageFind, AReadOnlyPageTakesNoReplace) {
  PagePtr page = WithText(L"keep keep");
  // "keep" occurs twice, so the text stays the same because the page is read-only and not for want
  // of a match.
  page->SetReadOnly(true);
  size_t records = page->undoHistory.size();
  page->FindReplace(L"keep", L"lose", false, false, false);
  EXPECT_EQ(page->GetText(), L"keep keep");
  EXPECT_FALSE(page->IsModified());
  EXPECT_EQ(page->undoHistory.size(), records);
}

TEST_F(PageFind, FindNextWithNoSearchOpensTheFindDialog) {
  PagePtr page = WithText(L"abc");
  DialogDriver driver({{L"Find", [](HWND dialog) { Press(dialog, IDCANCEL); }}});
  EXPECT_FALSE(page->FindNext());
  EXPECT_TRUE(driver.Finish());
  EXPECT_TRUE(SearchHistory().empty());
}

TEST_F(PageFind, GoToLineDialog) {
  std::wstring text;
  for (int i = 1; i <= 20; ++i) text += L"line " + std::to_wstring(i) + L"\r\n";
  PagePtr page = WithText(text);
  // The cases run on one page, each from the line where the last one ended, so their order counts:
  // "010" goes to 7, and "+3" from there to 10. The text ends in a line break, which makes an
  // empty 21st line, the one "500" is held to.
  page->SetCurrentPositionLC(4, 0);
  struct Case {
    const wchar_t* entry;
    int line;
  } cases[] = {{L"010", 7}, {L"+3", 10}, {L"-100", 0}, {L"500", 20}, {L"0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.entry));
    std::wstring label, shown;
    DialogDriver driver({{L"Go to line", [&](HWND dialog) {
                            label = TextOf(GetDlgItem(dialog, IDC_DIALOG_PROMPT));
                            shown = TextOf(GetDlgItem(dialog, IDC_DIALOG_FIELD));
                            SendMessageW(GetDlgItem(dialog, IDC_DIALOG_FIELD), WM_SETTEXT, 0,
                                         reinterpret_cast<LPARAM>(c.entry));
                            Press(dialog, IDOK);
                          }}});
    // Read before the dialog moves the caret. The field is expected to offer this line counted
    // from 1.
    int before = page->GetLineOfPos(page->GetCurrentPosition());
    EXPECT_EQ(page->GoToDialog(), IDOK);
    EXPECT_TRUE(driver.Finish());
    EXPECT_EQ(label, L"Enter a line number between 1 and 21:");
    EXPECT_EQ(shown, std::to_wstring(before + 1));
    EXPECT_EQ(page->GetLineOfPos(page->GetCurrentPosition()), c.line);
    EXPECT_EQ(page->GetCurrentPosition(), page->GetLineStartIndex(c.line));
  }
}

// An entry that is not a number (an empty one included) is refused with the range: the dialog
// stays open on its field, and a cancel then leaves the caret where it was.
// It looks at the dialog's focus, which the windows of tests beside it would take: it runs alone.
class DesktopPageFind : public PageFind {};

TEST_F(DesktopPageFind, GoToLineDialogRefusesWhatIsNotANumber) {
  PagePtr page = WithText(L"one\r\ntwo\r\nthree");
  page->SetCurrentPositionLC(1, 1);
  for (const wchar_t* entry : {L"", L"abc", L" + ", L"0x", L"3 4"}) {
    SCOPED_TRACE(WideToUtf8(entry));
    std::wstring said;
    bool stayed = false;
    HWND focus = nullptr, field = nullptr;
    DialogDriver driver({{L"Go to line",
                          [&](HWND dialog) {
                            field = GetDlgItem(dialog, IDC_DIALOG_FIELD);
                            SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(entry));
                            Press(dialog, IDOK);
                          }},
                         {L"Error", [&](HWND box) {
                            said = TextOf(GetDlgItem(box, 0xFFFF));
                            // The owner has to be read while the box exists, since a destroyed
                            // window has none to give.
                            HWND dialog = GetWindow(box, GW_OWNER);
                            Press(box, IDOK);
                            WaitFor([&] { return !IsWindow(box); }, 5000);
                            stayed = IsWindowVisible(dialog) != FALSE;
                            // The focus goes back to the field once the box has gone.
                            WaitFor([&] { return FocusOf(dialog) == field; }, 5000);
                            // Read again after the wait, so that if the wait runs out the check
                            // below compares the window that really has the focus.
                            focus = FocusOf(dialog);
                            Press(dialog, IDCANCEL);
                          }}});
    EXPECT_EQ(page->GoToDialog(), IDCANCEL);
    EXPECT_TRUE(driver.Finish());
    EXPECT_EQ(said, L"Not a line number. Enter a line number between 1 and 3.");
    EXPECT_TRUE(stayed);
    EXPECT_EQ(focus, field);
    EXPECT_EQ(page->GetCurrentPosition(), page->GetLineStartIndex(1) + 1);
  }
}

TEST_F(PageFind, FindDialogSearchesAndOffersTheHistory) {
  PagePtr page = WithText(L"Alpha alpha ALPHA");
  page->Find(L"older", false, false, false, true);
  page->Find(L"nothing", true, true, true, false);
  std::vector<std::wstring> offered;
  // Each flag starts at the opposite of what is expected, so a handler that never ran fails the
  // checks.
  bool upChecked = false, regexChecked = false, replacementEnabled = true;
  DialogDriver driver({{L"Find", [&](HWND dialog) {
                          HWND combo = GetDlgItem(dialog, IDC_FIND_SEARCH);
                          int n = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
                          for (int i = 0; i < n; ++i) {
                            // CB_GETLBTEXT takes no buffer size, so a history entry used in this
                            // test has to fit in 64 characters with its terminator.
                            wchar_t item[64] = {};
                            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
                            offered.push_back(item);
                          }
                          upChecked = IsDlgButtonChecked(dialog, IDC_FIND_UP) == BST_CHECKED;
                          regexChecked = IsDlgButtonChecked(dialog, IDC_FIND_REGEX) == BST_CHECKED;
                          replacementEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_FIND_REPLACEMENT)) != FALSE;
                          SendMessageW(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"ALPHA"));
                          SendMessageW(GetDlgItem(dialog, IDC_FIND_CASE), BM_SETCHECK, BST_CHECKED, 0);
                          SendMessageW(GetDlgItem(dialog, IDC_FIND_REGEX), BM_SETCHECK, BST_UNCHECKED, 0);
                          // BM_SETCHECK changes just the button it is sent to, so one direction is
                          // cleared and the other set. The dialog had opened with the upward
                          // direction of the last record.
                          SendMessageW(GetDlgItem(dialog, IDC_FIND_UP), BM_SETCHECK, BST_UNCHECKED, 0);
                          SendMessageW(GetDlgItem(dialog, IDC_FIND_DOWN), BM_SETCHECK, BST_CHECKED, 0);
                          Press(dialog, IDOK);
                        }}});
  EXPECT_EQ(page->FindDialog(), IDOK);
  EXPECT_TRUE(driver.Finish());
  // "older" was searched stealthily and is not offered. "nothing" is offered although it was not
  // found, so a failed search is recorded too.
  EXPECT_EQ(offered, (std::vector<std::wstring>{L"nothing"}));
  EXPECT_TRUE(upChecked);
  EXPECT_TRUE(regexChecked);
  EXPECT_FALSE(replacementEnabled);
  EXPECT_EQ(Selection(page), std::make_pair(12, 17));
  ASSERT_EQ(SearchHistory().size(), 2u);
  EXPECT_EQ(SearchHistory()[0].flags, FIND_CASE_SENSITIVE);
}

TEST_F(PageFind, ReplaceDialogRefusesABadPatternThenReplacesAll) {
  PagePtr page = WithText(L"a1 b22 c333");
  std::wstring errorTitle;
  bool directionEnabled = true;
  DialogDriver driver(
      {{L"Search and replace",
        [&](HWND dialog) {
          directionEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_FIND_UP)) != FALSE;
          SendMessageW(GetDlgItem(dialog, IDC_FIND_SEARCH), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"[0-9"));
          // The replacement and the regex box are filled in just once: they must survive the
          // refusal, as the second handler corrects the pattern alone.
          SendMessageW(GetDlgItem(dialog, IDC_FIND_REPLACEMENT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"#"));
          SendMessageW(GetDlgItem(dialog, IDC_FIND_REGEX), BM_SETCHECK, BST_CHECKED, 0);
          Press(dialog, IDOK);
        }},
       {L"Error", [&](HWND box) {
          errorTitle = TextOf(box);
          DWORD thread = GetWindowThreadProcessId(box, nullptr);  // read while the box is there
          Press(box, IDOK);
          // Waits up to two seconds for the box to go before the dialog behind it is used again.
          for (int i = 0; i < 200 && IsWindow(box); ++i) Sleep(10);
          // The dialog stayed open: correct the pattern there.
          HWND dialog = FindThreadDialog(thread, L"Search and replace");
          SendMessageW(GetDlgItem(dialog, IDC_FIND_SEARCH), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"[0-9]+"));
          Press(dialog, IDOK);
        }}});
  EXPECT_EQ(page->FindReplaceDialog(), IDOK);
  EXPECT_TRUE(driver.Finish());
  EXPECT_EQ(errorTitle, L"Error");
  EXPECT_FALSE(directionEnabled);
  // Each run of digits is one match, so "c333" becomes "c#". The refused pattern "[0-9" must leave
  // no record in the history.
  EXPECT_EQ(page->GetText(), L"a# b# c#");
  ASSERT_EQ(SearchHistory().size(), 1u);
  EXPECT_EQ(SearchHistory()[0].search, L"[0-9]+");
}

namespace {
// Holds the only strong reference to the page. It is at file scope because a timer callback is
// given no pointer to data of its own.
PagePtr pageClosedByTimer;
void CALLBACK DropPage(HWND, UINT, UINT_PTR id, DWORD) {
  // Without a window SetTimer picks the id itself, so it is taken from the callback's argument.
  // Killing the timer makes the drop happen once.
  KillTimer(nullptr, id);
  pageClosedByTimer.reset();
}
}  // namespace

TEST_F(PageFind, APageReleasedWhileItsDialogIsOpenIsNotTouched) {
  pageClosedByTimer = WithText(L"gone soon");
  // A weak pointer shows when the page dies without keeping it alive; a copied PagePtr here would
  // defeat the test.
  std::weak_ptr<Page> watch = pageClosedByTimer;
  Page* raw = pageClosedByTimer.get();
  DialogDriver driver({{L"Find", [&](HWND dialog) {
                          SendMessageW(GetDlgItem(dialog, IDC_FIND_SEARCH), WM_SETTEXT, 0,
                                       reinterpret_cast<LPARAM>(L"soon"));
                          // This loop only sleeps, so the dialog's own thread must go on
                          // dispatching messages for the timer to fire. It allows about 3 seconds
                          // for a timer of 300 ms, and OK is pressed after the page has gone.
                          for (int i = 0; i < 300 && !watch.expired(); ++i) Sleep(10);
                          Press(dialog, IDOK);
                        }}});
  // The timer runs in the dialog's loop and drops the last reference to the page.
  SetTimer(nullptr, 0, 300, DropPage);
  // Called on a raw pointer while the page lives; the dialog holds it only weakly.
  EXPECT_EQ(raw->FindDialog(), IDOK);
  EXPECT_TRUE(driver.Finish());
  EXPECT_TRUE(watch.expired());
}
