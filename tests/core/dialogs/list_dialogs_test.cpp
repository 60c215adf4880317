// The library's choice and input dialogs, driven for real.
#include "core/dialogs/dialogs.hpp"
#include "core/win32/window_text.hpp"
#include "resources/core/dialog_ids.h"
#include "tests/support/dialog_driver.hpp"
#include "tests/support/test_context.hpp"
#include <gtest/gtest.h>

namespace {
const std::vector<std::wstring> kFruit = {L"Apple", L"Banana", L"Blueberry"};

// Both kinds of dialog use this id: the field is a list box in a choice dialog and a combo box in
// an input dialog. The messages sent to it must suit the kind.
HWND Field(HWND dialog) { return GetDlgItem(dialog, IDC_DIALOG_FIELD); }

// LB_SETCURSEL sends the parent no LBN_SELCHANGE, so an answer that follows this call cannot
// depend on that notification.
void Select(HWND dialog, int index) { SendMessageW(Field(dialog), LB_SETCURSEL, index, 0); }

// Clicks twice on the entry at index with the mouse messages a double click sends.
void DoubleClick(HWND list, int index) {
  RECT item = {};
  SendMessageW(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
  // The item rectangle is in client coordinates, as mouse messages expect. The point lies two
  // pixels inside the left edge, halfway down the entry.
  LPARAM at = MAKELPARAM(item.left + 2, (item.top + item.bottom) / 2);
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(list, WM_LBUTTONUP, 0, at);
  // Windows replaces the second button press of a double click with this message, and the list box
  // reacts to it with its double-click notification.
  SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  SendMessageW(list, WM_LBUTTONUP, 0, at);
}

struct Seen {
  std::wstring prompt, ok, cancel;
  int count = -1;
};

struct ChoiceCase {
  const char* name;
  int initialIndex;
  // Runs while the dialog is open and has to lead to its closing, because ChoiceDialog does not
  // return before that.
  std::function<void(HWND dialog, Seen& seen)> act;
  int expected;
};

class ChoiceDialogAnswers : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceDialogAnswers, Give) {
  const ChoiceCase& c = GetParam();
  TestContext();
  Seen seen;
  DialogDriver driver({{L"Pick a fruit", [&](HWND dialog) {
                          seen.prompt = GetDlgItemTextW(dialog, IDC_DIALOG_PROMPT);
                          seen.ok = GetDlgItemTextW(dialog, IDOK);
                          seen.cancel = GetDlgItemTextW(dialog, IDCANCEL);
                          seen.count = static_cast<int>(SendMessageW(Field(dialog), LB_GETCOUNT, 0, 0));
                          // The texts and the count are read before this call, since the action
                          // closes the dialog and its controls go with it.
                          c.act(dialog, seen);
                        }}});
  int answer = ChoiceDialog(nullptr, L"Pick a fruit", L"Which one?", kFruit, c.initialIndex);
  // Finish comes before the checks on seen, which the driver's callback fills. A failed run stops
  // here instead of reporting every unset value.
  ASSERT_TRUE(driver.Finish());
  EXPECT_EQ(answer, c.expected);
  EXPECT_EQ(seen.prompt, L"Which one?");
  EXPECT_EQ(seen.ok, L"&Accept") << "labels are translated";
  EXPECT_EQ(seen.cancel, L"Ca&ncel");
  EXPECT_EQ(seen.count, 3);
}

// The answer is the selected index, and -1 covers both cancelling and accepting with nothing
// selected. An initial index of 5 in a list of three selects nothing, so OK answers -1. The
// cancelling cases start at 2, which shows that an existing selection is not returned.
INSTANTIATE_TEST_SUITE_P(
    Table, ChoiceDialogAnswers,
    testing::Values(ChoiceCase{"ok_keeps_initial", 1, [](HWND d, Seen&) { Press(d, IDOK); }, 1},
                    ChoiceCase{"nothing_selected_ok", -1, [](HWND d, Seen&) { Press(d, IDOK); }, -1},
                    ChoiceCase{"outside_list_selects_nothing", 5, [](HWND d, Seen&) { Press(d, IDOK); }, -1},
                    ChoiceCase{"other_entry", 0, [](HWND d, Seen&) { Select(d, 2), Press(d, IDOK); }, 2},
                    ChoiceCase{"cancel", 2, [](HWND d, Seen&) { Press(d, IDCANCEL); }, -1},
                    ChoiceCase{"escape", 2, [](HWND d, Seen&) { PostKey(Field(d), VK_ESCAPE); }, -1},
                    ChoiceCase{"close_box", 2, [](HWND d, Seen&) { PostMessageW(d, WM_CLOSE, 0, 0); }, -1},
                    ChoiceCase{"enter", 0, [](HWND d, Seen&) { Select(d, 1), PostKey(Field(d), VK_RETURN); }, 1}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(ChoiceDialog, DoubleClickOnlySelects) {
  TestContext();
  bool openAfterDoubleClick = false;
  DialogDriver driver({{L"Pick a fruit", [&](HWND d) {
                          DoubleClick(Field(d), 1);
                          // Leaves time for a close set off by the double click to take effect.
                          // Without the wait, the visibility check could run too early to notice
                          // it.
                          Sleep(300);
                          openAfterDoubleClick = IsWindowVisible(d) != FALSE;
                          Press(d, IDOK);
                        }}});
  int answer = ChoiceDialog(nullptr, L"Pick a fruit", L"", kFruit, 0);
  ASSERT_TRUE(driver.Finish());
  EXPECT_TRUE(openAfterDoubleClick);
  // The dialog opened on entry 0, so 1 shows that the double click did move the selection.
  EXPECT_EQ(answer, 1);
}

// The typed letters build one prefix: "b" finds Banana at 1, "bl" finds Blueberry at 2, and "blx"
// finds nothing and leaves 2 selected. After the pause, "a" starts over and finds Apple at 0.
TEST(ChoiceDialog, TypeAheadSelectsByPrefix) {
  TestContext();
  // -2 means that the step never ran. -1 would not do, because LB_GETCURSEL returns it when
  // nothing is selected.
  int afterB = -2, afterL = -2, afterX = -2, afterPauseA = -2;
  DialogDriver driver({{L"Type ahead", [&](HWND d) {
                          HWND list = Field(d);
                          auto selected = [list] { return static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)); };
                          TypeChars(list, L"b");
                          afterB = selected();
                          TypeChars(list, L"l");
                          afterL = selected();
                          TypeChars(list, L"x");
                          afterX = selected();
                          // The wait must be longer than the pause limit. Otherwise the next
                          // letter would make the prefix "blxa", which matches nothing, and the
                          // selection would stay at 2.
                          Sleep(TypeAhead::kPauseMilliseconds + 200);
                          TypeChars(list, L"a");
                          afterPauseA = selected();
                          Press(d, IDOK);
                        }}});
  int answer = ChoiceDialog(nullptr, L"Type ahead", L"", kFruit, -1);
  ASSERT_TRUE(driver.Finish());
  EXPECT_EQ(afterB, 1);
  EXPECT_EQ(afterL, 2);
  EXPECT_EQ(afterX, 2) << "no match keeps the selection";
  EXPECT_EQ(afterPauseA, 0);
  EXPECT_EQ(answer, 0);
}

// As in a standard list box: one letter typed again and again walks the entries that begin with
// it, round to the first again.
TEST(ChoiceDialog, ARepeatedLetterGoesThroughTheEntriesThatBeginWithIt) {
  TestContext();
  std::vector<int> seen;
  DialogDriver driver({{L"Cycle", [&](HWND d) {
                          HWND list = Field(d);
                          for (wchar_t c : std::wstring(L"bBba")) {
                            TypeChars(list, std::wstring(1, c));
                            seen.push_back(static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)));
                          }
                          Press(d, IDOK);
                        }}});
  std::vector<std::wstring> options = {L"Apple", L"Banana", L"Cherry", L"Blueberry", L"Avocado"};
  int answer = ChoiceDialog(nullptr, L"Cycle", L"", options, 0);
  ASSERT_TRUE(driver.Finish());
  // b: Banana; B: Blueberry; b: Banana again; then "bbba" begins no entry: a beep, Banana stays.
  EXPECT_EQ((std::vector<int>{1, 3, 1, 1}), seen);
  EXPECT_EQ(answer, 1);
}

TEST(TypeAheadPrefix, PausesStartANewPrefix) {
  struct Step {
    wchar_t c;
    DWORD at;
    const wchar_t* prefix;
  };
  TypeAhead typeAhead;
  // The steps share one object, so their order matters. The pause is measured from the previous
  // letter: 1400 to 1900 is 500 ms and extends the prefix, while 1900 to 2401 is 501 ms and starts
  // a new one. The last pair crosses the wrap of the 32-bit tick count: 0x100 minus 0xFFFFFFF0 is
  // 0x110 in unsigned arithmetic, or 272 ms, so "p" grows to "pp".
  for (Step s : {Step{L'b', 1000, L"b"}, Step{L'l', 1400, L"bl"}, Step{L'u', 1900, L"blu"}, Step{L'a', 2401, L"a"},
                 Step{L'p', 0xFFFFFFF0u, L"p"}, Step{L'p', 0x00000100u, L"pp"}}) {
    EXPECT_EQ(typeAhead.Type(s.c, s.at), s.prefix) << s.at;
  }
}

struct InputCase {
  const char* name;
  std::wstring initialText;
  std::function<void(HWND dialog)> act;
  // Cancelling answers an empty string, and so does accepting an emptied field. A caller cannot
  // tell the two apart from the answer.
  std::wstring expected;
};

class InputDialogAnswers : public testing::TestWithParam<InputCase> {};

TEST_P(InputDialogAnswers, Give) {
  const InputCase& c = GetParam();
  TestContext();
  std::wstring prompt, ok, shownText, secondSuggestion;
  int suggestions = -1;
  DialogDriver driver({{L"Name it", [&](HWND dialog) {
                          prompt = GetDlgItemTextW(dialog, IDC_DIALOG_PROMPT);
                          ok = GetDlgItemTextW(dialog, IDOK);
                          shownText = GetDlgItemTextW(dialog, IDC_DIALOG_FIELD);
                          suggestions = static_cast<int>(SendMessageW(Field(dialog), CB_GETCOUNT, 0, 0));
                          // CB_GETLBTEXT takes no buffer size, so the array has to be large enough
                          // for the suggestion and its terminator. A longer suggestion in this
                          // test needs a larger array.
                          wchar_t item[64] = {};
                          SendMessageW(Field(dialog), CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(item));
                          secondSuggestion = item;
                          c.act(dialog);
                        }}});
  std::wstring answer = InputDialog(nullptr, L"Name it", L"New name:", c.initialText, {L"one", L"two"});
  ASSERT_TRUE(driver.Finish());
  EXPECT_EQ(answer, c.expected);
  EXPECT_EQ(prompt, L"New name:");
  EXPECT_EQ(ok, L"&Accept");
  // The initial text is shown as given and need not be one of the suggestions.
  EXPECT_EQ(shownText, c.initialText);
  EXPECT_EQ(suggestions, 2);
  EXPECT_EQ(secondSuggestion, L"two");
}

INSTANTIATE_TEST_SUITE_P(Table, InputDialogAnswers,
                         testing::Values(InputCase{"ok_at_once", L"abc", [](HWND d) { Press(d, IDOK); }, L"abc"},
                                         InputCase{"cancel", L"abc", [](HWND d) { Press(d, IDCANCEL); }, L""},
                                         InputCase{"close_box", L"abc", [](HWND d) { PostMessageW(d, WM_CLOSE, 0, 0); },
                                                   L""},
                                         InputCase{"typed", L"",
                                                   [](HWND d) {
                                                     SetWindowTextW(Field(d), L"typed \u00e9");
                                                     Press(d, IDOK);
                                                   },
                                                   L"typed \u00e9"},
                                         InputCase{"enter", L"abc",
                                                   [](HWND d) {
                                                     SetWindowTextW(Field(d), L"xyz");
                                                     // A combo box holds its text in a child window of
                                                     // class Edit, so the key goes to that child, where a
                                                     // user's typing would arrive.
                                                     PostKey(FindWindowExW(Field(d), nullptr, L"Edit", nullptr),
                                                             VK_RETURN);
                                                   },
                                                   L"xyz"},
                                         InputCase{"emptied_then_ok", L"abc",
                                                   [](HWND d) {
                                                     SetWindowTextW(Field(d), L"");
                                                     Press(d, IDOK);
                                                   },
                                                   L""}),
                         [](const testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

// A modal loop runs timers (and UI calls): a dialog opened from one sits on top of another of
// the same kind, and each must keep its own data.
struct Nested {
  // A timer callback receives no pointer of the caller's, so the test's object is reached through
  // this static. It must be set before the timer starts.
  static Nested* current;
  UINT_PTR timer = 0;
  bool choice = true;
  // -2 and "unset" differ from what a cancelled dialog answers, -1 and an empty string, so a timer
  // that never fired shows up as such.
  int innerChoice = -2;
  std::wstring innerText = L"unset";

  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    // The timer is stopped before the dialog opens. The inner dialog's own message loop would
    // otherwise dispatch it again and open further dialogs on top.
    KillTimer(nullptr, id);
    if (current->choice)
      current->innerChoice = ChoiceDialog(nullptr, L"Inner", L"inner prompt", {L"i0", L"i1"}, 0);
    else
      current->innerText = InputDialog(nullptr, L"Inner", L"inner prompt", L"inner text", {});
  }
};
Nested* Nested::current = nullptr;

TEST(NestedDialogs, ChoiceOnTopOfChoiceKeepsEachAnswer) {
  TestContext();
  Nested nested;
  Nested::current = &nested;
  std::wstring outerPromptAfter;
  // The inner dialog opens last but is answered first. The outer prompt is read after that, when
  // data shared between the two dialogs would already have been overwritten.
  DialogDriver driver({{L"Inner", [](HWND d) { Select(d, 1), Press(d, IDOK); }}, {L"Outer", [&](HWND d) {
                                                                                    outerPromptAfter = GetDlgItemTextW(
                                                                                        d, IDC_DIALOG_PROMPT);
                                                                                    Select(d, 2);
                                                                                    Press(d, IDOK);
                                                                                  }}});
  // Without a window, the timer's messages go to this thread's queue and wait until a message loop
  // runs. That loop is the outer dialog's, so the callback runs while the outer dialog is open.
  nested.timer = SetTimer(nullptr, 0, 100, Nested::OnTimer);
  int outer = ChoiceDialog(nullptr, L"Outer", L"outer prompt", {L"o0", L"o1", L"o2"}, 0);
  ASSERT_TRUE(driver.Finish());
  EXPECT_EQ(nested.innerChoice, 1);
  // The inner answer is 1 and the outer 2, so mixed-up answers would be noticed.
  EXPECT_EQ(outer, 2);
  EXPECT_EQ(outerPromptAfter, L"outer prompt");
}

TEST(NestedDialogs, InputOnTopOfInputKeepsEachText) {
  TestContext();
  Nested nested;
  nested.choice = false;
  Nested::current = &nested;
  DialogDriver driver({{L"Inner",
                        [](HWND d) {
                          SetWindowTextW(Field(d), L"inner answer");
                          Press(d, IDOK);
                        }},
                       {L"Outer", [](HWND d) { Press(d, IDOK); }}});
  // The outer dialog is accepted untouched after the inner one was edited, so it must still return
  // its own initial text.
  nested.timer = SetTimer(nullptr, 0, 100, Nested::OnTimer);
  std::wstring outer = InputDialog(nullptr, L"Outer", L"outer prompt", L"outer text", {});
  ASSERT_TRUE(driver.Finish());
  EXPECT_EQ(nested.innerText, L"inner answer");
  EXPECT_EQ(outer, L"outer text");
}
}  // namespace
