// The script thread driven through the real program: start-up scripts, extensions and
// "/run=" scripts in command-line order, errors that do not stop start-up, sys.exit() that
// closes the window the normal way, and standard streams the interpreter cannot use.
#include "core/files/inifile.hpp"
#include "core/text/strings.hpp"
#include "core/text/text_utils.hpp"
#include "tests/support/script_run.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <thread>
#include <vector>

namespace {
struct ProgramRun {
  bool ended = false;
  DWORD exitCode = 0;
  std::string output;  // standard output and error together
};

std::wstring TestFolder() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p(path, n);
  return p.substr(0, p.find_last_of(L'\\'));
}

// Starts Morvi++ with the arguments (each quoted) and waits at most timeoutMs. stdoutFile:
// standard output goes to that regular file instead of the pipe.
ProgramRun RunProgram(const std::vector<std::wstring>& args, DWORD timeoutMs = 60000,
                      const std::wstring& stdoutFile = L"") {
  ProgramRun run;
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  CreatePipe(&readEnd, &writeEnd, &inherit, 0);
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  HANDLE nul =
      CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
  HANDLE out = writeEnd;
  if (!stdoutFile.empty())
    out = CreateFileW(stdoutFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
  std::wstring line = L"\"" + ShipDir() + L"\\Morvi++.exe\"";
  for (const std::wstring& arg : args) line += L" \"" + arg + L"\"";
  STARTUPINFOW si = {sizeof si};
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = nul;
  si.hStdOutput = out;
  si.hStdError = writeEnd;
  PROCESS_INFORMATION pi = {};
  BOOL started = CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  CloseHandle(writeEnd);
  if (out != writeEnd) CloseHandle(out);
  CloseHandle(nul);
  if (!started) {
    CloseHandle(readEnd);
    return run;
  }
  std::thread reader([&] {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got) run.output.append(buffer, got);
  });
  run.ended = WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0;
  if (!run.ended) TerminateProcess(pi.hProcess, 99);
  WaitForSingleObject(pi.hProcess, 10000);
  GetExitCodeProcess(pi.hProcess, &run.exitCode);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  reader.join();
  CloseHandle(readEnd);
  return run;
}

// A script that appends its name to the order log of the folder.
std::string Logger(const std::wstring& dir, const char* name) {
  return "open(r'" + WideToUtf8(dir) + "\\order.log', 'a').write('" + name + " ')\n";
}

void WriteScript(const std::wstring& path, const std::string& text) { ASSERT_TRUE(WriteBytes(path, text)); }

TEST(ScriptThread, ArgvModuleShapeAndConsoleStreams) {
  std::wstring dir = ScratchDir();
  std::string out = WideToUtf8(dir) + "\\result.txt";
  WriteScript(
      dir + L"\\a.py",
      "import sys, morvix\n"
      "r = []\n"
      "r.append(repr(sys.argv))\n"
      "r.append(repr([k for k in ('Window','MenuItem','Page','TaskDialog','window','locale','appdir',"
      "'appfullpath','appname','configfile','console') if not hasattr(morvix, k)]))\n"
      "r.append(repr((morvix.sysRead, morvix.sysPrint, sys.stdout is morvix.console, sys.stderr is "
      "morvix.console, sys.stdin is morvix.console)))\n"
      "r.append(repr((morvix.isUIThread(), morvix.appname, type(morvix.window).__name__)))\n"
      "try:\n  morvix.Window()\nexcept TypeError:\n  r.append('no constructor')\n"
      "morvix.window.mine = 5\nr.append(repr(morvix.window.mine))\n"
      "r.append(repr((morvix.window.test('a', 5), morvix.window.test('a'), morvix.window.test(one='x', two=-3))))\n"
      // No site module, yet its exit(), quit() and help(); encodings that are not frozen in come
      // from the archive.
      "r.append(repr(('site' in sys.modules, type(exit).__name__, type(quit).__name__, type(help).__name__,"
      "'\\xe9'.encode('cp437'), 'x'.encode('utf_32_be'))))\n"
      "open(r'" +
          out + "', 'w', newline='').write('\\n'.join(r))\n");
  ProgramRun run = RunProgram({L"/headless", L"/configfile=-", L"file.txt", L"/run=" + dir + L"\\a.py"});
  ASSERT_TRUE(run.ended) << run.output;
  EXPECT_EQ(run.exitCode, 0u);
  std::string quoted = WideToUtf8(str_replace(dir, {{L"\\", L"\\\\"}}));  // as repr writes it
  std::string expected = "['', '/headless', '/configfile=-', 'file.txt', '/run=" + quoted +
                         "\\\\a.py']\n"
                         "[]\n"
                         "(None, None, True, True, True)\n"
                         "(False, 'Morvi++', 'Window')\n"
                         "no constructor\n"
                         "5\n"
                         "('a5', 'a0', 'x-3')\n"
                         "(False, 'Quitter', 'Quitter', '_Helper', b'\\x82', b'\\x00\\x00\\x00x')";
  std::string got = ReadBytes(dir + L"\\result.txt");
  EXPECT_EQ(got, expected) << run.output;
}

TEST(ScriptThread, ExtensionsAndRunItemsInOrderErrorsDoNotStopStartUp) {
  std::wstring dir = ScratchDir();
  std::string d = WideToUtf8(dir);
  std::wstring dll = TestFolder() + L"\\test_extension.dll";
  WriteScript(dir + L"\\e1.py", Logger(dir, "e1") + "import sys\nsys.path.append(r'" + d + "')\n");
  WriteScript(dir + L"\\ordermod.py", Logger(dir, "mod"));
  WriteScript(dir + L"\\r1.py", Logger(dir, "r1") + "raise RuntimeError('first script fails')\n");
  WriteScript(dir + L"\\e2.py", Logger(dir, "e2"));
  WriteScript(dir + L"\\r3.py", Logger(dir, "r3") +
                                    "import ctypes\n"
                                    "ext = ctypes.CDLL(r'" +
                                    WideToUtf8(dll) +
                                    "')\n"
                                    "open(r'" +
                                    d +
                                    "\\dll.txt', 'w').write('%d %d' % (ext.TestExtensionInitCalls(), "
                                    "ext.TestExtensionInitOnUIThread()))\n");
  WriteScript(dir + L"\\never.py", Logger(dir, "never"));
  IniFile config;
  config.keyValues.insert({"extension", d + "\\e1.py"});
  config.keyValues.insert({"extension", WideToUtf8(dll)});
  config.keyValues.insert({"extension", "ordermod"});
  config.keyValues.insert({"extension", d + "\\CAPS.PY"});
  ASSERT_TRUE(config.save(dir + L"\\config.ini"));
  ProgramRun run = RunProgram({L"/headless", L"/configfile=" + dir + L"\\config.ini", L"/run=" + dir + L"\\r1.py",
                               L"/extension=" + dir + L"\\e2.py", L"/run=" + dir + L"\\missing.py",
                               L"-run=" + dir + L"\\never.py", L"/run=" + dir + L"\\r3.py"});
  ASSERT_TRUE(run.ended) << run.output;
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_EQ(ReadBytes(dir + L"\\order.log"), "e1 mod r1 e2 r3 ");
  EXPECT_EQ(ReadBytes(dir + L"\\dll.txt"), "1 1");
  EXPECT_NE(run.output.find("RuntimeError: first script fails"), std::string::npos) << run.output;
  // The name ending in capitals is a module name, which does not exist.
  EXPECT_NE(run.output.find("ModuleNotFoundError"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("missing.py"), std::string::npos) << run.output;
}

TEST(ScriptThread, NackedSkipsConfiguredExtensionsOnly) {
  std::wstring dir = ScratchDir();
  std::string d = WideToUtf8(dir);
  WriteScript(dir + L"\\e1.py", Logger(dir, "e1"));
  WriteScript(dir + L"\\e2.py", Logger(dir, "e2"));
  WriteScript(dir + L"\\r.py", Logger(dir, "r"));
  IniFile config;
  config.keyValues.insert({"extension", d + "\\e1.py"});
  ASSERT_TRUE(config.save(dir + L"\\config.ini"));
  ProgramRun run = RunProgram({L"-nacked", L"/headless", L"/configfile=" + dir + L"\\config.ini",
                               L"/extension=" + dir + L"\\e2.py", L"/run=" + dir + L"\\r.py"});
  ASSERT_TRUE(run.ended) << run.output;
  EXPECT_EQ(ReadBytes(dir + L"\\order.log"), "e2 r ");
}

// A relative "/run=" or "/extension=" name is taken from the folder the program was started in,
// as a user typing the command in a console means it, even after a script has changed the
// current folder; a missing one stays silent. A configured extension's relative name is still
// looked up only next to the program, never in the current folder.
TEST(ScriptThread, RelativeCommandLineNamesComeFromTheFolderTheProgramStartedIn) {
  std::wstring dir = ScratchDir(), elsewhere = ScratchDir();
  WriteScript(dir + L"\\tool.py", Logger(dir, "tool") + "import os\nos.chdir(r'" + WideToUtf8(elsewhere) + "')\n");
  WriteScript(dir + L"\\ext.py", Logger(dir, "ext"));
  WriteScript(dir + L"\\configured.py", Logger(dir, "configured"));
  WriteScript(elsewhere + L"\\ext.py", Logger(dir, "wrong-folder"));
  IniFile config;
  config.keyValues.insert({"extension", "configured.py"});
  ASSERT_TRUE(config.save(dir + L"\\config.ini"));
  wchar_t old[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, old);
  SetCurrentDirectoryW(dir.c_str());
  ProgramRun run = RunProgram({L"/headless", L"/configfile=config.ini", L"/run=tool.py", L"/run=missing.py",
                               L"/extension=ext.py"});
  SetCurrentDirectoryW(old);
  ASSERT_TRUE(run.ended) << run.output;
  EXPECT_EQ(ReadBytes(dir + L"\\order.log"), "tool ext ");
  EXPECT_EQ(run.output, "");
}

// A run without a window ends with its scripts: no console loop starts (it would read lines no
// one can type, and its imports, cut off by the end of the process, left a thread faulting
// under Wine until the run was killed). The loop would call this script's code.interact().
TEST(ScriptThread, AHeadlessRunEndsWithItsScriptsWithoutAConsoleLoop) {
  std::wstring dir = ScratchDir();
  WriteScript(dir + L"\\r.py", Logger(dir, "r") +
                                    "import sys, types\n"
                                    "def interact(banner=None):\n  " +
                                    Logger(dir, "console") +
                                    "sys.modules['code'] = types.ModuleType('code')\n"
                                    "sys.modules['code'].interact = interact\n");
  ProgramRun run = RunProgram({L"/headless", L"/configfile=-", L"/run=" + dir + L"\\r.py"});
  ASSERT_TRUE(run.ended) << run.output;
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_EQ(ReadBytes(dir + L"\\order.log"), "r ") << run.output;
}

// sys.exit() in a script asks the window to close: the process ends through its normal exit
// (code 0), not with the script's exit status from the script thread.
TEST(ScriptThread, SysExitInAScriptClosesTheWindowNormally) {
  std::wstring dir = ScratchDir();
  WriteScript(dir + L"\\quit.py", Logger(dir, "quit") + "import sys\nsys.exit(7)\n");
  ProgramRun run = RunProgram({L"/configfile=-", L"/run=" + dir + L"\\quit.py"});
  ASSERT_TRUE(run.ended) << run.output;
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_EQ(ReadBytes(dir + L"\\order.log"), "quit ");
  EXPECT_EQ(run.output.find("SystemExit"), std::string::npos) << run.output;
}

// None is a handler that does nothing: it gets an id and is removed like any handler; anything
// else that cannot be called is refused.
TEST(ScriptThread, WindowAddEventTakesNoneAsAHandlerThatDoesNothing) {
  std::wstring dir = ScratchDir();
  std::string d = WideToUtf8(dir);
  WriteScript(dir + L"\\ev.py",
              "from morvix import window\n"
              "r = []\n"
              "try:\n  window.addEvent('title', 'text')\nexcept TypeError as e:\n  r.append(str(e))\n"
              "n = (window.addEvent('title', None), window.addEvent('close', None))\n"
              "r.append(repr((n[0] > 100, n[1] == n[0] + 1, window.removeEvent('', n[0]),\n"
              "               window.removeEvent('', n[0]))))\n"
              "a = window.addEvent('title', lambda t: t)\n"
              "b = window.addEvent('close', lambda: True)\n"
              "r.append(repr((a > 100, b == a + 1, window.addEvent('Title', len))))\n"
              "r.append(repr((window.removeEvent('x', a), window.removeEvent('title', a))))\n"
              "try:\n  window.removeEvent('title', '5')\nexcept TypeError as e:\n  r.append(str(e))\n"
              "open(r'" +
                  d + "\\ev.txt', 'w', newline='').write('\\n'.join(r))\n");
  ProgramRun run = RunProgram({L"/headless", L"/configfile=-", L"/run=" + dir + L"\\ev.py"});
  ASSERT_TRUE(run.ended) << run.output;
  EXPECT_EQ(ReadBytes(dir + L"\\ev.txt"),
            "object is not callable\n(True, True, 1, 0)\n(True, True, 0)\n(1, 0)\n\"int\" expected, got str")
      << run.output;
}

// The interpreter starts beside the window, yet a "/run=" script finds the window shown with
// its tab control, status line, menus (the generated submenus included) and the command line's
// pages in place, read straight from the window without waiting for the UI thread.
TEST(ScriptThread, ARunScriptStartsWithTheWindowItsMenusAndPagesReady) {
  ScriptRun run(L"MvReady");
  WriteBytes(run.dir + L"\\a.txt", "first\r\n");
  WriteBytes(run.dir + L"\\b.txt", "second\r\n");
  ASSERT_TRUE(run.Start(R"PY(
u = ctypes.windll.user32
main = u.FindWindowW('TLMorvi01_' + morvix.appname, None)
menu = u.GetMenu(main)
tabWidths = u.GetSubMenu(u.GetSubMenu(menu, 2), 3)
check('shown', (bool(main), bool(u.IsWindowVisible(main))), (True, True))
check('tabs and status line', (u.SendMessageW(u.GetDlgItem(main, 1), 0x1304, 0, 0), bool(u.GetDlgItem(main, 2))), (2, True))
check('menus', (u.GetMenuItemCount(menu), u.GetMenuItemCount(tabWidths)), (5, 8))
check('pages', [p.file.lower() for p in w.pages], [r'DIR\a.txt'.lower(), r'DIR\b.txt'.lower()])
)PY",
                        {L"/configfile=-", run.dir + L"\\a.txt", run.dir + L"\\b.txt"}));
  EXPECT_EQ(run.Failures(), "");
}

// Under Wine a standard output that is a regular file cannot become a Python stream; the
// program still starts and runs its scripts.
TEST(ScriptThread, StartsWhenStandardOutputIsARegularFile) {
  std::wstring dir = ScratchDir();
  WriteScript(dir + L"\\r.py", Logger(dir, "r"));
  ProgramRun run =
      RunProgram({L"/headless", L"/configfile=-", L"/run=" + dir + L"\\r.py"}, 60000, dir + L"\\stdout.txt");
  ASSERT_TRUE(run.ended) << run.output;
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_EQ(ReadBytes(dir + L"\\order.log"), "r ");
}
}  // namespace
