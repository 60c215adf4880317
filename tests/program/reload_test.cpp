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

// A reload is said on the status line, from File > Reload and on the window's activation; a
// reload that fails keeps the page's text and says why in a box of the main window.
TEST_F(Reload, AReloadIsSaidAndAFailedOneKeepsTheTextAndSaysWhy) {
  ASSERT_TRUE(WriteBytes(path, "second\r\n"));
  program.Key('F', {kAlt});
  program.Key('L');
  EXPECT_TRUE(WaitFor([&] { return program.ZoneText() == L"second\r\n"; }));
  EXPECT_TRUE(WaitFor([&] { return program.StatusText().rfind(L"Reloaded r.txt. Li 1, Col 1.", 0) == 0; }))
      << WideToUtf8(program.StatusText());
  // An edit ends it.
  program.Key(VK_END);
  program.Key('Z');
  EXPECT_TRUE(WaitFor([&] { return program.StatusText().rfind(L"Li 1, Col 8.", 0) == 0; }))
      << WideToUtf8(program.StatusText());
  program.Key('Z', {VK_CONTROL});
  EXPECT_TRUE(WaitFor([&] { return program.ZoneText() == L"second\r\n"; }));
  // Changed on disk (another size) and reloaded when the window becomes active.
  ASSERT_TRUE(WriteBytes(path, "third line\r\n"));
  SendMessageTimeoutW(program.window(), WM_ACTIVATE, WA_ACTIVE, 0, SMTO_NORMAL, 100, nullptr);
  if (HWND question = program.WaitForDialog(L"r.txt", 1000)) Click(question, 1000);  // still modified: reload
  EXPECT_TRUE(WaitFor([&] { return program.ZoneText() == L"third line\r\n"; })) << WideToUtf8(program.ZoneText());
  EXPECT_TRUE(WaitFor([&] { return program.StatusText().rfind(L"Reloaded r.txt.", 0) == 0; }))
      << WideToUtf8(program.StatusText());
  // Changed again, and held open by another program without sharing when the window comes back.
  ASSERT_TRUE(WriteBytes(path, "fourth and last\r\n"));
  HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  SendMessageTimeoutW(program.window(), WM_ACTIVATE, WA_ACTIVE, 0, SMTO_NORMAL, 100, nullptr);
  HWND box = program.WaitForDialog(L"Error");
  ASSERT_NE(nullptr, box);
  EXPECT_EQ(program.window(), GetWindow(box, GW_OWNER));
  std::wstring text = ItemText(box, 0xFFFF);
  EXPECT_EQ(0u, text.find(path + L" could not be reloaded; the page keeps its text.")) << WideToUtf8(text);
  program.KeyIn(box, VK_RETURN);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }));
  CloseHandle(held);
  EXPECT_EQ(L"third line\r\n", program.ZoneText());
  // The failure is told once: the same change is not tried again at the next activation.
  SendMessageTimeoutW(program.window(), WM_ACTIVATE, WA_ACTIVE, 0, SMTO_NORMAL, 100, nullptr);
  EXPECT_EQ(nullptr, program.WaitForDialog(L"Error", 500));
  EXPECT_EQ(0, program.Close());
}
