// The Python console in the real editor, driven with real keys: F12 opens it, typed lines are
// evaluated with their output spoken, the history walks with Up and Down, Clear and Escape,
// lines typed while a script runs, and scripts that print open it (not in a headless run).
#include "core/text/strings.hpp"
#include "app/script/console/console_output.hpp"
#include "resources/app/console_ids.h"
#include "tests/support/program_driver.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>

namespace {
const wchar_t kTitle[] = L"Python console";

bool EndsWith(const std::wstring& text, const std::wstring& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class Console : public testing::Test {
 protected:
  void SetUp() override { SetEnvironmentVariableW(L"MORVI_VOCALINK_LOG", Path(L"speech.log").c_str()); }
  void TearDown() override { SetEnvironmentVariableW(L"MORVI_VOCALINK_LOG", nullptr); }
  std::wstring Path(const wchar_t* name) const { return copy.dir + L"\\" + name; }
  std::wstring Script(const std::string& text) {
    EXPECT_TRUE(WriteBytes(Path(L"script.py"), text));
    return L"/run=" + Path(L"script.py");
  }
  std::wstring Output() const { return ItemText(console, IDC_CONSOLE_OUTPUT); }
  std::wstring Input() const { return ItemText(console, IDC_CONSOLE_INPUT); }
  // F12 in the main window; the console once it is shown.
  HWND Open() {
    program.Key(VK_F12);
    console = program.WaitForDialog(kTitle);
    return console;
  }
  // Types the line into the input line and presses Enter; true once the output ends with
  // expected.
  bool Evaluate(const std::wstring& line, const std::wstring& expected) {
    TypeKeys(line);
    PressKey(VK_RETURN);
    return WaitFor([&] { return EndsWith(Output(), expected); }, 15000);
  }
  // Up or Down, then the input line's text once its whole text is selected.
  std::wstring Walk(WORD key) {
    PressKey(key);
    Sleep(100);
    std::wstring text = Input();
    DWORD selection = static_cast<DWORD>(SendMessageW(GetDlgItem(console, IDC_CONSOLE_INPUT), EM_GETSEL, 0, 0));
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), text.size());
    return text;
  }
  ProgramCopy copy{L"MvCon"};
  MorviProgram program{copy};
  HWND console = nullptr;
};

TEST_F(Console, EvaluatesTypedLinesSpeaksTheirOutputAndKeepsAHistory) {
  // Each line the interactive loop asks for leaves a mark: after the two lines queued at
  // start-up it waits for the user's first.
  ASSERT_TRUE(program.Start({L"/configfile=-", Script("import sys\n"
                                                      "class Marked:\n"
                                                      "  def readline(self):\n"
                                                      "    open('asked.txt', 'a').write('.')\n"
                                                      "    return sysRead()\n"
                                                      "sys.stdin = Marked()\n")}));
  ASSERT_TRUE(WaitFor([&] { return ReadBytes(Path(L"asked.txt")) == "..."; }, 30000));
  ASSERT_TRUE(Open());
  EXPECT_EQ(Output(), L">>> ");
  EXPECT_EQ(FocusOf(console), GetDlgItem(console, IDC_CONSOLE_INPUT));
  ASSERT_TRUE(Evaluate(L"print(1+1)", L"2\r\n>>> ")) << WideToUtf8(Output());
  EXPECT_EQ(Output(), L">>> print(1+1)\r\n2\r\n>>> ");
  // The result is spoken; the echo of the line and the prompt are not.
  EXPECT_EQ(ReadBytes(Path(L"speech.log")), "speechSay\t0\t2\n");
  // The console has its own namespace with morvix and window, and runs on the script thread.
  ASSERT_TRUE(Evaluate(L"print(morvix.isUIThread(), type(window).__name__)", L"False Window\r\n>>> "))
      << WideToUtf8(Output());
  ASSERT_TRUE(Evaluate(L"print(1+1)", L"2\r\n>>> "));
  // The repeated line moved to the newest place: two entries.
  EXPECT_EQ(Walk(VK_UP), L"print(1+1)");
  EXPECT_EQ(Walk(VK_UP), L"print(morvix.isUIThread(), type(window).__name__)");
  EXPECT_EQ(Walk(VK_UP), L"");
  EXPECT_EQ(Walk(VK_UP), L"");
  EXPECT_EQ(Walk(VK_DOWN), L"print(morvix.isUIThread(), type(window).__name__)");
  EXPECT_EQ(Walk(VK_DOWN), L"print(1+1)");
  EXPECT_EQ(Walk(VK_DOWN), L"");
  // The start-up scripts' names (the main module's) are not the console's; its errors are
  // printed and spoken.
  ASSERT_TRUE(Evaluate(L"print('Marked' in dir(), 'console' in dir())", L"False False\r\n>>> "));
  ASSERT_TRUE(Evaluate(L"1/0", L"ZeroDivisionError: division by zero\r\n>>> ")) << WideToUtf8(Output());
  EXPECT_NE(ReadBytes(Path(L"speech.log")).find("ZeroDivisionError: division by zero"), std::string::npos)
      << ReadBytes(Path(L"speech.log"));
  // A selection of the user's in the output survives what is printed meanwhile.
  SendMessageW(GetDlgItem(console, IDC_CONSOLE_OUTPUT), EM_SETSEL, 1, 3);
  ASSERT_TRUE(Evaluate(L"print(5)", L"5\r\n>>> "));
  DWORD selection = static_cast<DWORD>(SendMessageW(GetDlgItem(console, IDC_CONSOLE_OUTPUT), EM_GETSEL, 0, 0));
  EXPECT_EQ(LOWORD(selection), 1);
  EXPECT_EQ(HIWORD(selection), 3);
  // F6 takes the console's ring: the main window, then the console again.
  PressKey(VK_F6);
  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == program.window(); }, 5000));
  PressKey(VK_F6);
  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == console; }, 5000));
  // Alt+R is Clear.
  PressKey('R', {VK_MENU});
  EXPECT_TRUE(WaitFor([&] { return Output() == L">>>"; }, 5000)) << WideToUtf8(Output());
  // Escape closes the console and brings the main window back; it opens again afresh.
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(console); }, 5000));
  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == program.window(); }, 5000));
  ASSERT_TRUE(Open());
  EXPECT_EQ(Output(), L">>> ");
  EXPECT_EQ(Walk(VK_UP), L"print(5)");
}

TEST_F(Console, LinesTypedWhileAScriptRunsRunInOrderAfterIt) {
  ASSERT_TRUE(program.Start({L"/configfile=-", Script("import time\n"
                                                      "open('ready.txt', 'w').write('1')\n"
                                                      "time.sleep(3)\n"
                                                      "open('order.txt', 'a').write('S')\n")}));
  ASSERT_TRUE(WaitFor([&] { return ReadBytes(Path(L"ready.txt")) == "1"; }, 30000));
  ASSERT_TRUE(Open());
  for (const wchar_t* line : {L"open('order.txt','a').write('a')", L"open('order.txt','a').write('b')"}) {
    TypeKeys(line);
    PressKey(VK_RETURN);
  }
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(Path(L"order.txt")) == "Sab"; }, 20000)) << ReadBytes(Path(L"order.txt"));
}

// A script that prints opens the console (when it has waited for the output, the window is
// there); in a headless run nothing opens.
TEST_F(Console, AScriptThatPrintsOpensTheConsoleUnlessHeadless) {
  std::wstring run = Script(
      "import ctypes\n"
      "print('hello from the script')\n"
      "found = ctypes.windll.user32.FindWindowW(None, 'Python console')\n"
      "open('found.txt', 'w').write(repr(bool(found)))\n");
  ASSERT_TRUE(program.Start({L"/configfile=-", run}));
  console = program.WaitForDialog(kTitle, 20000);
  ASSERT_TRUE(console);
  // The loop's prompts that follow appear once.
  EXPECT_TRUE(WaitFor([&] { return Output() == L">>> hello from the script\r\n>>> "; }, 10000)) << WideToUtf8(Output());
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(Path(L"found.txt")) == "True"; }, 10000));
  EXPECT_EQ(GetForegroundWindow(), console);
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(Path(L"speech.log")) == "speechSay\t0\thello from the script\n"; }, 5000))
      << ReadBytes(Path(L"speech.log"));
  EXPECT_EQ(program.Close(), 0);

  DeleteFileW(Path(L"found.txt").c_str());
  DeleteFileW(Path(L"speech.log").c_str());
  MorviProgram headless(copy);
  ASSERT_TRUE(headless.Launch({L"/headless", L"/configfile=-", run}));
  EXPECT_EQ(headless.WaitForExit(30000), 0u);
  EXPECT_EQ(ReadBytes(Path(L"found.txt")), "False");
  EXPECT_EQ(ReadBytes(Path(L"speech.log")), "");
}

// A handler that raises on every event prints and speaks every error, each traceback in one
// piece; yet the console keeps no more than its bound of output, the newest errors whole and in
// order, from the start of a line.
TEST_F(Console, ARaisingHandlerPrintsEveryErrorWithinTheConsolesBound) {
  const int kErrors = 1500;
  ASSERT_TRUE(program.Start({L"/configfile=-", Script("import morvix\n"
                                                      "p = morvix.window.curPage\n"
                                                      "n = [0]\n"
                                                      "def faulty(page, attribute, value):\n"
                                                      "  n[0] += 1\n"
                                                      "  raise ValueError('faulty %d' % n[0])\n"
                                                      "p.addEvent('attrChange', faulty)\n"
                                                      "for i in range(" +
                                                      std::to_string(kErrors) +
                                                      "):\n"
                                                      "  p.tabWidth = 4 if i % 2 else 8\n"
                                                      "open('done.txt', 'w').write(str(n[0]))\n")}));
  ASSERT_TRUE(WaitFor([&] { return ReadBytes(Path(L"done.txt")) == std::to_string(kErrors); }, 120000));
  console = program.WaitForDialog(kTitle);
  ASSERT_TRUE(console);
  const std::wstring last = L"ValueError: faulty " + std::to_wstring(kErrors) + L"\r\n";
  ASSERT_TRUE(WaitFor([&] { return Output().find(last) != std::wstring::npos; }, 30000));
  std::wstring out = Output();
  EXPECT_LE(out.size(), static_cast<size_t>(kConsoleKeptCharacters));
  EXPECT_GT(out.size(), static_cast<size_t>(kConsoleKeptCharacters) / 2);
  // Whole lines of whole tracebacks: the errors kept are the last ones, none missing.
  size_t first = out.find(L"ValueError: faulty ");
  ASSERT_NE(first, std::wstring::npos);
  int number = _wtoi(out.c_str() + first + 19);
  EXPECT_GT(number, 1);
  for (int n = number; n <= kErrors; n++) {
    std::wstring error = L"ValueError: faulty " + std::to_wstring(n) + L"\r\n";
    ASSERT_EQ(out.compare(first, error.size(), error), 0) << n;
    first = out.find(L"ValueError: faulty ", first + error.size());
  }
  // (Errors that went before the console took them leave the prompt it opened with in front.)
  size_t from = out.compare(0, 4, L">>> ") == 0 ? 4 : 0;
  std::wstring head = out.substr(from, out.find(L"\r\n") - from);
  EXPECT_TRUE(head == L"Traceback (most recent call last):" || head.compare(0, 7, L"  File ") == 0 ||
              head.compare(0, 10, L"    raise ") == 0 || head.compare(0, 19, L"ValueError: faulty ") == 0)
      << WideToUtf8(head);
  // Each error was spoken once, its whole traceback in one piece.
  std::string speech = ReadBytes(Path(L"speech.log"));
  int spoken = 0;
  for (size_t at = speech.find("speechSay"); at != std::string::npos; at = speech.find("speechSay", at + 1)) {
    std::string line = speech.substr(at, speech.find('\n', at) - at);
    EXPECT_NE(line.find("Traceback (most recent call last):"), std::string::npos) << line;
    EXPECT_NE(line.find("ValueError: faulty " + std::to_string(++spoken) + "\\n"), std::string::npos) << line;
  }
  EXPECT_EQ(spoken, kErrors);
}
}  // namespace
