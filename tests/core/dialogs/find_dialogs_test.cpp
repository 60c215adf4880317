// The find and go-to dialogs without a page: the record fills them, the answer comes back in it.
#include "core/dialogs/find_dialogs.hpp"
#include "core/win32/window_text.hpp"
#include "resources/core/dialog_ids.h"
#include "tests/support/dialog_driver.hpp"
#include "tests/support/test_context.hpp"
#include <gtest/gtest.h>
#include <cwctype>
#include <vector>

namespace {
// The text goes in by message to the control itself, so one helper serves both the search box,
// which answers combo box messages, and the plain fields.
void SetField(HWND dialog, int id, const wchar_t* text) {
  SendMessageW(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
}  // namespace

// SearchDialog is modal and does not return until the dialog is closed, so the driver with its
// callback has to exist before the call. The callback reads the filled fields first, then edits
// them and presses OK.
TEST(SearchDialog, OffersTheHistoryAndAnswersTheFields) {
  TestContext();
  SearchDialogRecord record;
  FindRecord newest;
  newest.search = L"newest";
  newest.flags = FIND_REGEX | FIND_UP;
  FindRecord older;
  older.search = L"older";
  // The first history entry fills the dialog: its text is shown and its flags set the check boxes.
  // Both entries are offered in the list.
  record.history = {newest, older};
  std::wstring shown;
  int offered = 0;
  // replacementEnabled starts as true, so the check for false passes only when the callback has
  // run and found the field disabled.
  bool up = false, regex = false, replacementEnabled = true;
  DialogDriver driver({{L"Find", [&](HWND dialog) {
                          shown = GetDlgItemTextW(dialog, IDC_FIND_SEARCH);
                          offered = static_cast<int>(SendDlgItemMessageW(dialog, IDC_FIND_SEARCH, CB_GETCOUNT, 0, 0));
                          up = Checked(dialog, IDC_FIND_UP);
                          regex = Checked(dialog, IDC_FIND_REGEX);
                          replacementEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_FIND_REPLACEMENT)) != FALSE;
                          SetField(dialog, IDC_FIND_SEARCH, L"Asked");
                          // Only the case box is touched. The regex and up boxes keep what the
                          // newest entry set, so the answer combines all three flags.
                          SendDlgItemMessageW(dialog, IDC_FIND_CASE, BM_SETCHECK, BST_CHECKED, 0);
                          Press(dialog, IDOK);
                        }}});
  EXPECT_EQ(SearchDialog(nullptr, record), IDOK);
  ASSERT_TRUE(driver.Finish());
  EXPECT_EQ(shown, L"newest");
  EXPECT_EQ(offered, 2);
  EXPECT_TRUE(up);
  EXPECT_TRUE(regex);
  EXPECT_FALSE(replacementEnabled);
  EXPECT_EQ(record.answer.search, L"Asked");
  EXPECT_EQ(record.answer.flags, FIND_CASE_SENSITIVE | FIND_REGEX | FIND_UP);
  EXPECT_TRUE(record.answer.replacement.empty());
}

TEST(SearchDialog, ReplaceAnswersWithoutADirectionAndCancelAnswersNothing) {
  TestContext();
  SearchDialogRecord record;
  record.replace = true;
  DialogDriver driver({{L"Search and replace",
                        [&](HWND dialog) {
                          SetField(dialog, IDC_FIND_SEARCH, L"a");
                          SetField(dialog, IDC_FIND_REPLACEMENT, L"b");
                          // The up box is checked on purpose: a replace has to answer flags 0 all
                          // the same.
                          SendDlgItemMessageW(dialog, IDC_FIND_UP, BM_SETCHECK, BST_CHECKED, 0);
                          Press(dialog, IDOK);
                        }},
                       {L"Search and replace", [&](HWND dialog) { Press(dialog, IDCANCEL); }}});
  EXPECT_EQ(SearchDialog(nullptr, record), IDOK);
  EXPECT_EQ(record.answer.search, L"a");
  EXPECT_EQ(record.answer.replacement, L"b");
  EXPECT_EQ(record.answer.flags, 0);
  SearchDialogRecord cancelled;
  cancelled.replace = true;
  EXPECT_EQ(SearchDialog(nullptr, cancelled), IDCANCEL);
  ASSERT_TRUE(driver.Finish());
  EXPECT_TRUE(cancelled.answer.search.empty());
}

TEST(GoToLineDialog, ShowsTheLineAndAnswersTheEntry) {
  TestContext();
  GoToLineDialogRecord record;
  record.lineCount = 12;
  // The record counts lines from 0 and the field shows them from 1, so 4 appears as 5.
  record.currentLine = 4;
  std::wstring prompt, field;
  DialogDriver driver({{L"Go to line", [&](HWND dialog) {
                          prompt = GetDlgItemTextW(dialog, IDC_DIALOG_PROMPT);
                          field = GetDlgItemTextW(dialog, IDC_DIALOG_FIELD);
                          SetField(dialog, IDC_DIALOG_FIELD, L"+3");
                          Press(dialog, IDOK);
                        }}});
  EXPECT_EQ(GoToLineDialog(nullptr, record), IDOK);
  ASSERT_TRUE(driver.Finish());
  EXPECT_EQ(prompt, L"Enter a line number between 1 and 12:");
  EXPECT_EQ(field, L"5");
  // The entry comes back as typed, sign included. Working out which line "+3" means is left to the
  // caller.
  EXPECT_EQ(record.entry, L"+3");
}

// The letters a screen-reader user hears and presses: every enabled control of the find dialog,
// in both modes, and of go to line answers a letter no other control has; a label is enabled
// with the field it names and keeps its letter then; a disabled control shows none.
namespace {
struct Control {
  int id;
  std::wstring text;
  bool enabled;
};

BOOL CALLBACK CollectControl(HWND child, LPARAM found) {
  reinterpret_cast<std::vector<Control>*>(found)->push_back(
      Control{GetDlgCtrlID(child), GetWindowTextW(child), IsWindowEnabled(child) != FALSE});
  return TRUE;
}

// The lower-case letter after the first single '&'; 0 when none.
wchar_t LetterOf(const std::wstring& text) {
  for (size_t i = 0; i + 1 < text.size(); i++) {
    if (text[i] != L'&') continue;
    if (text[i + 1] != L'&') return static_cast<wchar_t>(towlower(text[i + 1]));
    i++;
  }
  return 0;
}

const Control* ControlOf(const std::vector<Control>& controls, int id) {
  for (const Control& c : controls)
    if (c.id == id) return &c;
  return nullptr;
}
}  // namespace

TEST(DialogLetters, EveryEnabledControlHasALetterOfItsOwn) {
  TestContext();
  std::vector<Control> find, replace, goTo;
  auto collect = [](std::vector<Control>& into) {
    return [&into](HWND dialog) {
      EnumChildWindows(dialog, CollectControl, reinterpret_cast<LPARAM>(&into));
      Press(dialog, IDCANCEL);
    };
  };
  DialogDriver driver(
      {{L"Find", collect(find)}, {L"Search and replace", collect(replace)}, {L"Go to line", collect(goTo)}});
  SearchDialogRecord findRecord, replaceRecord;
  replaceRecord.replace = true;
  GoToLineDialogRecord goToRecord;
  goToRecord.lineCount = 3;
  SearchDialog(nullptr, findRecord);
  SearchDialog(nullptr, replaceRecord);
  GoToLineDialog(nullptr, goToRecord);
  ASSERT_TRUE(driver.Finish());
  for (const std::vector<Control>* dialog : {&find, &replace, &goTo}) {
    ASSERT_FALSE(dialog->empty());
    std::wstring taken;
    for (const Control& c : *dialog) {
      wchar_t letter = LetterOf(c.text);
      if (!c.enabled) EXPECT_EQ(0, letter) << "disabled: " << c.id;
      if (!letter) continue;
      EXPECT_EQ(std::wstring::npos, taken.find(letter)) << c.id << " " << static_cast<char>(letter);
      taken += letter;
    }
  }
  // Find: the replacement and its label are off, the direction on; search and replace: the other way.
  ASSERT_TRUE(ControlOf(find, IDC_FIND_REPLACEMENT_LABEL) && ControlOf(replace, IDC_FIND_REPLACEMENT_LABEL));
  EXPECT_FALSE(ControlOf(find, IDC_FIND_REPLACEMENT_LABEL)->enabled);
  EXPECT_TRUE(ControlOf(replace, IDC_FIND_REPLACEMENT_LABEL)->enabled);
  EXPECT_EQ(L"&Replace with:", ControlOf(replace, IDC_FIND_REPLACEMENT_LABEL)->text);
  EXPECT_EQ(L"Replace with:", ControlOf(find, IDC_FIND_REPLACEMENT_LABEL)->text);
  EXPECT_TRUE(ControlOf(find, IDC_FIND_DIRECTION_LABEL)->enabled);
  EXPECT_FALSE(ControlOf(replace, IDC_FIND_DIRECTION_LABEL)->enabled);
  EXPECT_EQ(L"&Up", ControlOf(find, IDC_FIND_UP)->text);
  EXPECT_FALSE(ControlOf(replace, IDC_FIND_UP)->enabled);
  for (int id : {IDC_FIND_SEARCH_LABEL, IDC_FIND_CASE, IDC_FIND_REGEX, IDOK, IDCANCEL}) {
    EXPECT_NE(0, LetterOf(ControlOf(find, id)->text)) << id;
    EXPECT_NE(0, LetterOf(ControlOf(replace, id)->text)) << id;
  }
}
