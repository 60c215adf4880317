// The real program under Wine: start-up with files, hand-over between instances, the
// configuration across restarts, translations in the menus, foreign messages, fatal errors.
#include "tests/support/program_driver.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

namespace {
// Each line ends in a line break, the last one too.
std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; i++) text += "line number " + std::to_string(i) + "\r\n";
  return text;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }
}  // namespace

TEST(Program, OpensFileNamedWithLineAndColumn) {
  ProgramCopy copy(L"MvOpen");
  std::wstring file = copy.dir + L"\\a.txt";
  ASSERT_TRUE(WriteBytes(file, Lines(20)));
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=-", file + L":12:5"}));
  EXPECT_EQ(1, program.TabCount());
  EXPECT_EQ(L"a.txt - " + copy.name, WindowText(program.window()));
  int line = -1, column = -1;
  CaretLineColumn(program.zone(), line, column);
  EXPECT_EQ(11, line);
  EXPECT_EQ(4, column);
  EXPECT_EQ(0, program.Close());
}

TEST(Program, SecondInstanceHandsItsFileToTheFirst) {
  ProgramCopy copy(L"MvHand");
  std::wstring a = copy.dir + L"\\a.txt", b = copy.dir + L"\\b.txt";
  ASSERT_TRUE(WriteBytes(a, Lines(20)));
  ASSERT_TRUE(WriteBytes(b, Lines(3)));
  MorviProgram first(copy);
  ASSERT_TRUE(first.Start({L"/configfile=-", a}));
  // Another letter case names the same file; b.txt after the accepted file is not opened.
  std::wstring upper = copy.dir + L"\\A.TXT";
  MorviProgram second(copy);
  second.Launch({L"/configfile=-", upper + L":7:3", b});
  // The second process must end by itself with code 0. Waiting for that also ensures it is done
  // before the caret of the first instance is read.
  EXPECT_EQ(0u, second.WaitForExit());
  int line = -1, column = -1;
  CaretLineColumn(first.zone(), line, column);
  EXPECT_EQ(6, line);
  EXPECT_EQ(2, column);
  EXPECT_EQ(1, first.TabCount());
  EXPECT_EQ(0, first.Close());
}

TEST(Program, ConfigurationAndRecentFilesSurviveARestart) {
  ProgramCopy copy(L"MvConf");
  std::wstring a = copy.dir + L"\\a&b.txt";
  ASSERT_TRUE(WriteBytes(a, Lines(5)));
  // The key myOwnKey is unknown to the program and stands in the file to show that saving keeps
  // such lines.
  ASSERT_TRUE(WriteBytes(copy.dir + L"\\conf.ini", "reloadLastFilesMode=2\nmyOwnKey=kept\n"));
  {
    // A relative configuration path is taken from the folder at start-up.
    MorviProgram program(copy);
    ASSERT_TRUE(program.Start({L"/configfile=conf.ini", a + L":3:1"}));
    EXPECT_EQ(0, program.Close());
  }
  // Read only after the program has closed, so that everything written on exit is in it.
  std::string saved = ReadBytes(copy.dir + L"\\conf.ini");
  EXPECT_TRUE(Contains(saved, "myOwnKey=kept")) << saved;
  EXPECT_TRUE(Contains(saved, "recentFile0=")) << saved;
  EXPECT_TRUE(Contains(saved, "lastFile0=")) << saved;
  EXPECT_TRUE(Contains(saved, "a&b.txt")) << saved;
  {
    MorviProgram program(copy);
    ASSERT_TRUE(program.Start({L"/configfile=" + copy.dir + L"\\conf.ini"}));
    // The last file is back, and it heads the recent files with its "&" shown as such.
    EXPECT_EQ(L"a&b.txt - " + copy.name, WindowText(program.window()));
    auto labels = ProgramMenuLabels(program);
    // A menu takes a single "&" as a mnemonic mark, so both the name and the path must show it
    // doubled. The replace changes only the first "&" of the path, which is enough as long as the
    // folder itself has none. The key "0.6.0" gives positions from 0: first menu, seventh item,
    // first entry.
    EXPECT_EQ(L"&1. a&&b.txt (" + std::wstring(a).replace(a.find(L'&'), 1, L"&&") + L")", labels[L"0.6.0"]);
    EXPECT_EQ(0u, labels.count(L"0.6.1"));
    EXPECT_EQ(0, program.Close());
  }
}

TEST(Program, AConfigurationThatCannotBeReadIsNotOverwritten) {
  ProgramCopy copy(L"MvLock");
  std::wstring ini = copy.dir + L"\\locked.ini";
  const std::string content = "recentFile0=C:\\somewhere\\x.txt\nmyOwnKey=1\n";
  ASSERT_TRUE(WriteBytes(ini, content));
  // Share mode 0 makes every other attempt to open the file fail, so the program starts without
  // having read it.
  HANDLE lock = CreateFileW(ini.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, lock);
  std::wstring file = copy.dir + L"\\a.txt";
  ASSERT_TRUE(WriteBytes(file, Lines(2)));
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=" + ini, file}));
  // The lock is released before the close, so a write on exit would succeed. The unchanged content
  // therefore shows that the program itself held back.
  CloseHandle(lock);
  EXPECT_EQ(0, program.Close());
  EXPECT_EQ(content, ReadBytes(ini));
}

TEST(Program, TranslationFileChangesMenuLabelsAndShortcutTexts) {
  ProgramCopy copy(L"MvLang");
  // "&Edit" stands twice to test duplicates. "Ctrl=Ctl" translates the name of a modifier key,
  // which changes the shortcut text of every item that uses it and not just one label.
  ASSERT_TRUE(WriteBytes(copy.dir + L"\\" + copy.name + L"-english.lng",
                         "&File=&Fichier\n&Open...=&Ouvrir...\nCtrl=Ctl\n&Edit=&Edition\n&Edit=second value\n"));
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=-"}));
  auto labels = ProgramMenuLabels(program);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(L"&Fichier", labels[L"0"]);
  EXPECT_EQ(L"&Edition", labels[L"1"]);  // the first value wins
  // Label and shortcut are translated separately and joined by two tabs.
  EXPECT_EQ(L"&Ouvrir...\t\tCtl+O", labels[L"0.1"]);
  EXPECT_EQ(L"Re&load", labels[L"0.3"]);  // no shortcut, no tabs
  EXPECT_EQ(L"Sa&ve as...\t\tCtl+Shift+S", labels[L"0.5"]);
  EXPECT_EQ(L"Go &back to mark\t\tAlt+F8", labels[L"1.8"]);
  EXPECT_EQ(L"&Text file\t\tCtl+N", labels[L"0.0.0"]);
  // Generated submenus: encodings before "Other...", 1-8 spaces, widths 1-8 without the placeholder.
  // This file names no encoding: the keys show, each given a letter of its own.
  EXPECT_EQ(L"En&coding65001", labels[L"2.0.2"]);
  EXPECT_EQ(L"&Other...", labels[L"2.0.8"]);
  EXPECT_EQ(L"&4 spaces", labels[L"2.2.4"]);
  EXPECT_EQ(L"&1 space", labels[L"2.3.0"]);
  EXPECT_EQ(0u, labels.count(L"2.3.8"));
  EXPECT_EQ(0, program.Close());
}

TEST(Program, ForeignMessagesRunNothingAndOpenNothing) {
  ProgramCopy copy(L"MvForeign");
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=-"}));
  HWND window = program.window();
  DWORD_PTR answer = 0;
  // UI calls with addresses this process made up: neither run nor freed.
  for (WPARAM kind : {0, 1}) {
    for (LPARAM address : {LPARAM(0), LPARAM(0x10), LPARAM(0x00400000), LPARAM(-1)}) {
      if (kind)
        PostMessageW(window, 0x0A1B, kind, address);
      else
        SendMessageTimeoutW(window, 0x0A1B, kind, address, SMTO_ABORTIFHUNG, 5000, &answer);
    }
  }
  struct Request {
    std::string bytes;
    DWORD size;
  };
  // Lays out a request as 8 zero bytes followed by the path in UTF-16, two bytes a character. A
  // terminated L"&in:" takes 8 + 8 + 2 = 18 bytes. Leaving out the terminator gives a path whose
  // end the receiver cannot find.
  auto request = [](const std::wstring& path, bool terminated) {
    std::string bytes(8, '\0');
    bytes.append(reinterpret_cast<const char*>(path.c_str()), 2 * path.size());
    if (terminated) bytes.append(2, '\0');
    return bytes;
  };
  std::wstring missing = ScratchDir() + L"\\new.txt";
  const std::string requests[] = {
      std::string(3, '\0'),
      request(L"&in:", true),
      request(L"\\\\.\\pipe\\x", true),
      request(L"\\\\?\\C:\\x.txt", true),
      request(L"relative.txt", true),
      request(L"", true),
      request(missing + L":stream", true),
      request(missing, false),
      request(missing, true),  // well-formed, but instance mode 0 takes only files it has open
  };
  for (const std::string& bytes : requests) {
    COPYDATASTRUCT data = {76, static_cast<DWORD>(bytes.size()), const_cast<char*>(bytes.data())};
    // Preset to a value the window should not return, so the 0 expected below cannot be a leftover
    // from an earlier call.
    answer = 99;
    ASSERT_TRUE(
        SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000, &answer));
    EXPECT_EQ(0u, answer);
  }
  // WM_NULL has no effect of its own; an answer within the timeout shows that the window still
  // handles messages.
  ASSERT_TRUE(SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer));
  EXPECT_EQ(STILL_ACTIVE, program.WaitForExit(0));
  EXPECT_EQ(1, program.TabCount());
  EXPECT_EQ(0, program.Close());
}

TEST(Program, ACrashInExtensionCodeEndsWithTheFatalErrorAndCode3) {
  ProgramCopy copy(L"MvCrash");
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=-"}));
  ASSERT_EQ(1u, RunInProgram(program, "TestExtensionCrash", L""));
  // The main window exists, so the message comes first; it ends with code 3 once dismissed.
  HWND box = nullptr;
  // Waits at most about 10 seconds, 200 rounds of 50 ms, since the crash and its box come from
  // another process.
  for (int i = 0; i < 200 && !box; i++) {
    box = FindWindowW(L"#32770", L"Fatal error");
    if (!box) Sleep(50);
  }
  ASSERT_NE(nullptr, box);
  DWORD owner = 0;
  // FindWindowW searches the whole desktop, so a box of another program with the same title could
  // match; the process id rules that out.
  GetWindowThreadProcessId(box, &owner);
  EXPECT_EQ(program.processId(), owner);
  // Posted and not sent, so the test does not wait inside a call to a process that is about to
  // end.
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(3u, program.WaitForExit());
}

TEST(Program, RedirectedStandardInputBecomesAPage) {
  ProgramCopy copy(L"MvStdin");
  std::wstring input = copy.dir + L"\\input.txt";
  // The input has bare "\n" endings, while the page is expected to hold "\r\n", with the final
  // line break kept.
  ASSERT_TRUE(WriteBytes(input, "first\nsecond\n"));
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=-"}, input));
  EXPECT_EQ(1, program.TabCount());
  EXPECT_EQ(L"Standard input/output - " + copy.name, WindowText(program.window()));
  EXPECT_EQ(L"first\r\nsecond\r\n", WindowText(program.zone()));
  EXPECT_EQ(0, program.Close());
}
