// The editor's promise tried from outside: a save refused by the world is said with the file
// and the reason and leaves the page modified; a file another program holds open is still
// saved; text the encoding cannot hold is asked about; foreign drop messages, files that cannot
// be read whole and input that is no text never crash, never pass for success, and never let
// scripts run before the start-up pages exist.
#include "tests/support/program_driver.hpp"
#include "tests/support/dialog_driver.hpp"
#include "tests/support/send_bounded.hpp"
#include "tests/support/wine_paths.hpp"
#include "core/text/strings.hpp"
#include "resources/app/command_ids.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdlib>
#include <functional>
#include <string>

namespace {
// The text of a standard message box (its static text control).
const int kMessageBoxText = 0xFFFF;

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool ZoneModified(const MorviProgram& program) { return SendBounded(program.zone(), EM_GETMODIFY, 0, 0) != 0; }

struct HeadlessRun {
  DWORD exitCode = STILL_ACTIVE;
  std::string output, error;
};

// Runs the program with standard input from a file (or NUL) and standard output and error
// into files, as a pipeline would.
HeadlessRun RunWithStandardHandles(const ProgramCopy& copy, const std::vector<std::wstring>& args,
                                   const std::wstring& input) {
  HeadlessRun run;
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  std::wstring outPath = copy.dir + L"\\stdout.bin", errPath = copy.dir + L"\\stderr.txt";
  HANDLE in = CreateFileW(input.empty() ? L"NUL" : input.c_str(), GENERIC_READ, FILE_SHARE_READ, &inherit,
                          OPEN_EXISTING, 0, nullptr);
  HANDLE out = CreateFileW(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
  HANDLE err = CreateFileW(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
  std::wstring line = L"\"" + copy.exe + L"\"";
  for (const std::wstring& arg : args) line += L" \"" + arg + L"\"";
  STARTUPINFOW si = {sizeof si};
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = in;
  si.hStdOutput = out;
  si.hStdError = err;
  PROCESS_INFORMATION pi = {};
  BOOL started = CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, copy.dir.c_str(), &si, &pi);
  CloseHandle(in);
  CloseHandle(out);
  CloseHandle(err);
  if (!started) return run;
  if (WaitForSingleObject(pi.hProcess, 60000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
  WaitForSingleObject(pi.hProcess, 10000);
  GetExitCodeProcess(pi.hProcess, &run.exitCode);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  run.output = ReadBytes(outPath);
  run.error = ReadBytes(errPath);
  return run;
}

class SaveSafety : public testing::Test {
 protected:
  // Start with room for a loaded machine: these tests start many programs side by side.
  bool Start(MorviProgram& program, const std::vector<std::wstring>& args) {
    return program.Launch(args) && program.WaitForWindow(60000) != nullptr;
  }
  std::wstring File(const std::wstring& name, const std::string& bytes) {
    std::wstring path = copy.dir + L"\\" + name;
    EXPECT_TRUE(WriteBytes(path, bytes));
    return path;
  }
  // Starts the program on path, types a character, lets refuse make the save fail (it returns a
  // handle to close afterwards, or INVALID_HANDLE_VALUE), saves, and checks what the user is told:
  // the file and a reason in an "Error" box, the page still modified, the old file whole.
  void ExpectRefusedSave(const std::wstring& path, const std::function<HANDLE(const std::wstring&)>& refuse) {
    MorviProgram program(copy);
    ASSERT_TRUE(Start(program, {L"/configfile=-", path}));
    program.Type(L"X");
    HANDLE held = refuse(path);
    program.Command(IDM_SAVE);
    HWND box = program.WaitForDialog(L"Error", 30000);
    ASSERT_NE(box, nullptr);
    std::wstring text = ItemText(box, kMessageBoxText);
    EXPECT_TRUE(Contains(text, L"Cannot save " + path)) << WideToUtf8(text);
    EXPECT_GT(text.size(), path.size() + 20) << "no reason given";
    Click(box, IDOK);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }));
    EXPECT_TRUE(ZoneModified(program));
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    CloseDiscarding(program, L"doc.txt");
  }
  // Answers the question about an unsaved page when the program is closed.
  void CloseDiscarding(MorviProgram& program, const std::wstring& name) {
    program.Command(IDM_EXIT);
    HWND question = program.WaitForDialog(name, 30000);
    if (question) Click(question, 1001);  // Don't save
    EXPECT_EQ(program.WaitForExit(60000), 0u);
  }
  ProgramCopy copy{L"MvSafe"};
};
}  // namespace

TEST_F(SaveSafety, ARefusedSaveIsToldWithTheFileAndTheReasonAndThePageStaysModified) {
  struct Case {
    const char* name;
    std::function<HANDLE(const std::wstring&)> refuse;  // makes the save fail; a handle to close after
  } cases[] = {
      {"locked",
       [](const std::wstring& p) {
         return CreateFileW(p.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
       }},
      {"read_only",
       [](const std::wstring& p) {
         SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_READONLY);
         return INVALID_HANDLE_VALUE;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefusedSave(File(L"doc.txt", "old\r\n"), c.refuse);
  }
}

// A save onto a disk with no room left: the same message, and the old file whole.
TEST_F(SaveSafety, ASaveOntoAFullDiskIsToldAndKeepsTheOldFile) {
  const char* unixDir = getenv("MORVI_FULL_DISK_DIR");
  if (!unixDir || !*unixDir) GTEST_SKIP() << "no small file system to fill here (it needs root to mount)";
  std::wstring dir = L"Z:" + Utf8ToWide(unixDir);
  for (wchar_t& c : dir)
    if (c == L'/') c = L'\\';
  std::wstring path = dir + L"\\doc.txt", filler = dir + L"\\filler.bin";
  ASSERT_TRUE(WriteBytes(path, "old\r\n"));
  ExpectRefusedSave(path, [&](const std::wstring&) {
    // Fill every byte that is left.
    HANDLE h = CreateFileW(filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    std::string block(4096, 'f');
    DWORD written = 0;
    while (h != INVALID_HANDLE_VALUE && WriteFile(h, block.data(), 4096, &written, nullptr) && written == 4096) {
    }
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    return INVALID_HANDLE_VALUE;
  });
  DeleteFileW(filler.c_str());
  DeleteFileW(path.c_str());
}

TEST_F(SaveSafety, AFileAnotherProgramHoldsOpenIsSavedInPlace) {
  std::wstring path = File(L"held.txt", "old\r\n");
  MorviProgram program(copy);
  ASSERT_TRUE(Start(program, {L"/configfile=-", path}));
  HANDLE held =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  program.Type(L"X");
  program.Command(IDM_SAVE);
  EXPECT_TRUE(WaitFor([&] { return !ZoneModified(program); }));
  EXPECT_EQ(program.WaitForDialog(L"Error", 500), nullptr);
  CloseHandle(held);
  EXPECT_EQ(ReadBytes(path), "Xold\r\n");
  EXPECT_EQ(program.Close(), 0);
}

TEST_F(SaveSafety, CharactersTheEncodingCannotHoldAreAskedAbout) {
  std::wstring config = File(L"conf.ini", "defaultEncoding=1252\n");
  std::wstring path = File(L"hu.txt", "abc\r\n");
  MorviProgram program(copy);
  ASSERT_TRUE(Start(program, {L"/configfile=" + config, path}));
  program.Type(L"\u0151");  // Hungarian o with double acute: not in code page 1252
  program.Command(IDM_SAVE);
  HWND question = program.WaitForDialog(L"hu.txt", 30000);
  ASSERT_NE(question, nullptr);
  // It names the character, where it is and the encoding, so that the user can decide.
  EXPECT_TRUE(WaitForDescendantText(
      question,
      L"The first is \"\u0151\" (U+0151) on line 1, column 1, which Western European (Windows 1252) "
      L"cannot hold.\r\nThey would be saved as question marks."));
  Click(question, 1002);  // Cancel: nothing is written
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(question); }));
  EXPECT_EQ(ReadBytes(path), "abc\r\n");
  EXPECT_EQ(program.WaitForDialog(L"Error", 300), nullptr);
  program.Command(IDM_SAVE);
  question = program.WaitForDialog(L"hu.txt", 30000);
  ASSERT_NE(question, nullptr);
  Click(question, 1000);  // Save as UTF-8
  EXPECT_TRUE(WaitFor([&] {
    return ReadBytes(path) ==
           "\xC5\x91"
           "abc\r\n";
  })) << ReadBytes(path);
  EXPECT_EQ(program.Close(), 0);
}

TEST_F(SaveSafety, ForeignDropMessagesAreIgnored) {
  MorviProgram program(copy);
  ASSERT_TRUE(Start(program, {L"/configfile=-"}));
  for (WPARAM bogus : {static_cast<WPARAM>(1), static_cast<WPARAM>(0x12345678), static_cast<WPARAM>(0xFFFF0000),
                       reinterpret_cast<WPARAM>(program.window())})
    PostMessageW(program.window(), WM_DROPFILES, bogus, 0);
  DWORD_PTR answer = 0;
  EXPECT_TRUE(SendMessageTimeoutW(program.window(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer));
  EXPECT_TRUE(program.Running());
  EXPECT_EQ(program.TabCount(), 1);
  EXPECT_EQ(program.Close(), 0);
}

// A UTF-8 file whose invalid byte comes long after what the guess reads is refused at
// start-up; the box that says so does not let the start-up script run before the pages exist.
TEST_F(SaveSafety, ScriptsWaitForTheStartUpPagesAndLateInvalidBytesAreRefused) {
  std::wstring bad = File(L"late.txt", "\xEF\xBB\xBF" + std::string(40000, 'a') + "\xFF\r\n");
  std::wstring done = copy.dir + L"\\done.txt";
  File(L"s.py", "open(r'" + WideToUtf8(done) + "', 'w').write('ran')\n");
  MorviProgram program(copy);
  ASSERT_TRUE(program.Launch({L"/configfile=-", bad, L"/run=" + copy.dir + L"\\s.py"}));
  HWND box = program.WaitForDialog(L"Error", 20000);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(Contains(ItemText(box, kMessageBoxText), bad));
  Sleep(1500);
  EXPECT_EQ(GetFileAttributesW(done.c_str()), INVALID_FILE_ATTRIBUTES) << "the script ran during start-up";
  Click(box, IDOK);
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(done) == "ran"; }, 20000)) << ReadBytes(done);
  ASSERT_NE(program.WaitForWindow(), nullptr);
  EXPECT_EQ(program.TabCount(), 1);  // the refused file has no page
  EXPECT_EQ(program.Close(), 0);
}

// UTF-32 and codec encodings load at start-up, before the script thread has run anything.
TEST_F(SaveSafety, Utf32AndCodecFilesOpenFromTheCommandLine) {
  std::wstring config = File(L"conf.ini", "defaultEncoding=28600\n");
  std::string utf32 = std::string("\xFF\xFE\0\0", 4) + std::string("h\0\0\0i\0\0\0", 8);
  std::wstring a = File(L"u32.txt", utf32), b = File(L"latin6.txt", "plain\r\n");
  MorviProgram program(copy);
  ASSERT_TRUE(Start(program, {L"/configfile=" + config, a, b}));
  EXPECT_EQ(program.TabCount(), 2);
  EXPECT_EQ(program.Dialogs().size(), 0u);
  EXPECT_EQ(program.Close(), 0);
  EXPECT_EQ(ReadBytes(a), utf32);
}

TEST_F(SaveSafety, HeadlessRunsThatCannotProduceTheirDocumentFailOutLoud) {
  std::wstring notText = File(L"in.bin",
                              "\xEF\xBB\xBF"
                              "abc\xC3");
  HeadlessRun run = RunWithStandardHandles(copy, {L"/headless", L"/configfile=-"}, notText);
  EXPECT_NE(run.exitCode, 0u);
  EXPECT_NE(run.exitCode, STILL_ACTIVE);
  EXPECT_TRUE(Contains(run.error, "could not be opened")) << run.error;
  // A line longer than the edit control can lay out: refused with the reason, no crash.
  std::wstring longLine = File(L"long.txt", std::string(50u << 20, 'x'));
  run = RunWithStandardHandles(copy, {L"/headless", L"/configfile=-", longLine}, L"");
  EXPECT_EQ(run.exitCode, 1u);
  EXPECT_TRUE(Contains(run.error, "longer than the editor can show")) << run.error;
  // File > Reload of a file that has gone: said on standard error, where a box would wait for
  // a user the run does not have.
  std::wstring gone = File(L"gone.txt", "kept\r\n");
  File(L"reload.py",
       "import morvix, os\n"
       "w = morvix.window\n"
       "page = [p for p in w.pages if p.file.lower().endswith('gone.txt')][0]\n"
       "page.focus()\n"
       "os.remove(page.file)\n"
       "w.menus.file.reload()\n");
  run = RunWithStandardHandles(copy, {L"/headless", L"/configfile=-", gone, L"/run=reload.py"}, L"");
  EXPECT_EQ(run.exitCode, 1u);
  EXPECT_TRUE(Contains(run.error, "could not be reloaded")) << run.error;
}

// The configuration file saved from a page is reloaded; this session's recent files and,
// during the close, the files to reopen are not lost by it.
TEST_F(SaveSafety, SavingTheConfigurationDuringTheCloseKeepsRecentAndLastFiles) {
  std::wstring config = File(L"conf.ini", "myKey=1\r\n");
  std::wstring other = File(L"notes.txt", "n\r\n");
  MorviProgram program(copy);
  ASSERT_TRUE(Start(program, {L"/configfile=" + config, config, other}));
  ASSERT_TRUE(WaitFor([&] { return program.Title() == L"conf.ini - " + copy.name; })) << WideToUtf8(program.Title());
  program.Type(L"added=2\r\n");
  ASSERT_TRUE(WaitFor([&] { return program.ZoneText().compare(0, 7, L"added=2") == 0 && ZoneModified(program); }));
  program.Command(IDM_EXIT);
  HWND question = program.WaitForDialog(L"conf.ini", 30000);
  ASSERT_NE(question, nullptr);
  Click(question, 1000);  // Save
  EXPECT_EQ(program.WaitForExit(60000), 0u);
  std::string saved = ReadBytes(config);
  EXPECT_TRUE(Contains(saved, "added=2")) << saved;
  EXPECT_TRUE(Contains(saved, "notes.txt")) << saved;
  EXPECT_TRUE(Contains(saved, "recentFile")) << saved;
  EXPECT_TRUE(Contains(saved, "lastFile0=")) << saved;
}
