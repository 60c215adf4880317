// Reloading with real keys: File > Reload and a file changed on disk ask before unsaved edits
// go, Enter keeps them, and the status line follows the reloaded text.
#include "tests/support/program_driver.hpp"
#include "core/text/strings.hpp"
#include "resources/app/command_ids.h"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>

namespace {
const WORD kAlt = VK_MENU;

class Reload : public testing::Test {
 protected:
  void SetUp() override {
    path = copy.dir + L"\\r.txt";
    ASSERT_TRUE(WriteBytes(path, "first\r\n"));
    ASSERT_TRUE(program.Start({L"/configfile=-", path}));
  }
  // The reload question with its default button; presses Enter (true) or the Reload button.
  void Answer(bool enter) {
    HWND question = program.WaitForDialog(L"r.txt");
    ASSERT_NE(nullptr, question);
    EXPECT_EQ(L"Do&n't reload", DefaultButtonText(question));
    if (enter)
      program.KeyIn(question, VK_RETURN);
    else
      Click(question, 1000);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(question); }));
  }
  std::wstring Status() const { return WindowText(program.statusLine()); }
  ProgramCopy copy{L"MvReload"};
  MorviProgram program{copy};
  std::wstring path;
};
}  // namespace

TEST_F(Reload, FileReloadAsksFirstAndEnterKeepsTheEdits) {
  program.Key(VK_END);
  program.Key('X');
  ASSERT_TRUE(WaitFor([&] { return program.ZoneText() == L"firstx\r\n"; })) << WideToUtf8(program.ZoneText());
  ASSERT_TRUE(WriteBytes(path, "one\r\ntwo\r\nthree\r\n"));
  // Alt+F, then the letter of "Re&load".
  program.Key('F', {kAlt});
  program.Key('L');
  Answer(true);
  EXPECT_EQ(L"firstx\r\n", program.ZoneText());
  // Asked again and answered "&Reload": the file's text, and the status line counts its lines.
  program.Key('F', {kAlt});
  program.Key('L');
  Answer(false);
  EXPECT_TRUE(WaitFor([&] { return program.ZoneText() == L"one\r\ntwo\r\nthree\r\n"; }));
  EXPECT_TRUE(WaitFor([&] { return Status().find(L", 4 lines") != std::wstring::npos; })) << WideToUtf8(Status());
  // An unmodified page reloads without a question.
  ASSERT_TRUE(WriteBytes(path, "again\r\n"));
  program.Command(IDM_RELOAD);
  EXPECT_TRUE(WaitFor([&] { return program.ZoneText() == L"again\r\n"; }));
  EXPECT_TRUE(program.Dialogs().empty());
  EXPECT_TRUE(WaitFor([&] { return Status().find(L", 2 lines") != std::wstring::npos; })) << WideToUtf8(Status());
  EXPECT_EQ(0, program.Close());
}

TEST_F(Reload, AFileChangedOnDiskAsksAndEnterKeepsTheEdits) {
  program.Key(VK_END);
  program.Key('Y');
  ASSERT_TRUE(WaitFor([&] { return program.ZoneText() == L"firsty\r\n"; })) << WideToUtf8(program.ZoneText());
  // A later write time than the one seen at load.
  Sleep(1100);
  ASSERT_TRUE(WriteBytes(path, "changed\r\non disk\r\n"));
  SendMessageTimeoutW(program.window(), WM_ACTIVATE, WA_ACTIVE, 0, SMTO_NORMAL, 100, nullptr);
  Answer(true);
  EXPECT_EQ(L"firsty\r\n", program.ZoneText());
}
