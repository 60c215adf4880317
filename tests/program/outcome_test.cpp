// What a screen-reader user is told after each command, with real keys in the real editor: a find
// that finds nothing is said on the status line until the next find or edit, and the go-to-line
// dialog refuses what is not a number with the range there is.
#include "tests/support/program_driver.hpp"
#include "core/text/strings.hpp"
#include "resources/core/dialog_ids.h"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>

namespace {
const WORD kCtrl = VK_CONTROL;
const int kMessageBoxText = 0xFFFF;  // the static text of a system message box

bool StartsWith(const std::wstring& text, const std::wstring& start) {
  return text.compare(0, start.size(), start) == 0;
}

class Outcomes : public testing::Test {
 protected:
  void SetUp() override {
    path = copy.dir + L"\\words.txt";
    ASSERT_TRUE(WriteBytes(path, "alpha beta\r\nlast\r\n"));
    ASSERT_TRUE(program.Start({L"/configfile=-", path}));
  }
  // The status line once it starts with start (its text as it is after the timeout otherwise).
  std::wstring StatusStartingWith(const std::wstring& start) {
    std::wstring status;
    WaitFor([&] { return StartsWith(status = program.StatusText(), start); });
    return status;
  }
  // Ctrl+F, the text typed into the search field, Enter.
  void FindWithTheKeys(const std::wstring& text) {
    program.Key('F', {kCtrl});
    HWND find = program.WaitForDialog(L"Find");
    ASSERT_NE(nullptr, find);
    TypeKeys(text);
    PressKey(VK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(find); }));
  }
  ProgramCopy copy{L"MvSaid"};
  MorviProgram program{copy};
  std::wstring path;
};
}  // namespace

TEST_F(Outcomes, AFindThatFindsNothingIsSaidUntilTheNextFindOrEdit) {
  FindWithTheKeys(L"zzzq");
  std::wstring status = StatusStartingWith(L"\"zzzq\" not found. Li 1, Col 1.");
  EXPECT_TRUE(StartsWith(status, L"\"zzzq\" not found. Li 1, Col 1.")) << WideToUtf8(status);
  // Find next of the same: said again, and the caret's line and column still follow.
  program.Key(VK_F3);
  Sleep(200);
  status = program.StatusText();
  EXPECT_TRUE(StartsWith(status, L"\"zzzq\" not found. Li 1, Col 1.")) << WideToUtf8(status);
  // A search that finds: the status line tells the match, and nothing more.
  FindWithTheKeys(L"beta");
  EXPECT_TRUE(WaitFor([&] { return program.Selection() == std::make_pair(6, 10); }));
  EXPECT_TRUE(WaitFor([&] { return program.StatusText() == L"Li 1, Col 7 to Li 1, Col 11"; }))
      << WideToUtf8(program.StatusText());
  program.Key(VK_F3);  // the only one: nothing further
  status = StatusStartingWith(L"\"beta\" not found. Li 1, Col 7 to Li 1, Col 11");
  EXPECT_TRUE(StartsWith(status, L"\"beta\" not found.")) << WideToUtf8(status);
  // An edit: typing over the selection.
  program.Key('X');
  EXPECT_TRUE(WaitFor([&] { return program.ZoneText() == L"alpha x\r\nlast\r\n"; })) << WideToUtf8(program.ZoneText());
  EXPECT_TRUE(WaitFor([&] { return StartsWith(program.StatusText(), L"Li 1, Col 8.\t"); }))
      << WideToUtf8(program.StatusText());
  // The edit is not kept.
  PostMessageW(program.window(), WM_CLOSE, 0, 0);
  HWND question = program.WaitForDialog(L"words.txt");
  ASSERT_NE(nullptr, question);
  Click(question, 1001);  // Don't save
  EXPECT_TRUE(WaitFor([&] { return !program.Running(); }));
  EXPECT_EQ("alpha beta\r\nlast\r\n", ReadBytes(path));
}

TEST_F(Outcomes, GoToLineRefusesWhatIsNotANumberAndStaysOnTheField) {
  program.Key('G', {kCtrl});
  HWND dialog = program.WaitForDialog(L"Go to line");
  ASSERT_NE(nullptr, dialog);
  HWND field = GetDlgItem(dialog, IDC_DIALOG_FIELD);
  for (const wchar_t* entry : {L"abc", L"", L"12x"}) {
    SCOPED_TRACE(WideToUtf8(entry));
    // The field's text is selected: what is typed replaces it.
    EXPECT_EQ(field, FocusOf(dialog));
    PressKey(VK_DELETE);
    TypeKeys(entry);
    PressKey(VK_RETURN);
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      for (HWND candidate : program.Dialogs())
        if (GetWindow(candidate, GW_OWNER) == dialog) box = candidate;
      return box != nullptr;
    }));
    EXPECT_EQ(L"Not a line number. Enter a line number between 1 and 3.", ItemText(box, kMessageBoxText));
    PressKey(VK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }));
    EXPECT_TRUE(IsWindowVisible(dialog)) << "the dialog stays open";
    EXPECT_TRUE(WaitFor([&] { return FocusOf(dialog) == field; }));
  }
  // A number past the end goes to the last line.
  PressKey(VK_DELETE);
  TypeKeys(L"99");
  PressKey(VK_RETURN);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
  EXPECT_TRUE(WaitFor([&] { return program.Selection() == std::make_pair(18, 18); })) << program.Selection().first;
  EXPECT_EQ(0, program.Close());
}
