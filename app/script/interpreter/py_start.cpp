// The script thread: the interpreter's start, the start-up scripts and extensions, the console loop.
#include "app/script/interpreter/py_start.hpp"
#include "app/script/console/console_io.hpp"
#include "app/script/console/console_window.hpp"
#include "app/commands/commands.hpp"
#include "app/host/host_context.hpp"
#include "app/host/startup_barrier.hpp"
#include "core/text/encoding.hpp"
#include "app/script/module/py_module.hpp"
#include "app/script/extensions/script_files.hpp"
#include "app/host/launch.hpp"
#include "app/settings/config.hpp"
#include "app/script/window/py_callables.hpp"
#include "app/script/interpreter/recursion_limit.hpp"
#include "app/host/window_events.hpp"
#include "core/files/inifile.hpp"
#include "core/script/py_binding.hpp"
#include "core/script/py_callable.hpp"
#include "core/files/resource.hpp"
#include "core/text/strings.hpp"
#include "core/win32/thread.hpp"
#include "core/win32/ui_call.hpp"
#include <windows.h>
#include <atomic>
#include <fcntl.h>
#include <io.h>
#include <vector>

namespace {
// Runs work on the UI thread and waits for it, the interpreter lock released meanwhile; a main
// window that is gone leaves no error behind for the start-up that follows.
bool onUIThread(const std::function<void()>& work) {
  if (RunOnUIThread(work)) return true;
  PyErr_Clear();
  return false;
}

// UI thread waits here, in a conversion of a page loaded at start-up, for the interpreter's
// codecs; set by the script thread once the interpreter runs.
HANDLE interpreterReady = CreateEventW(nullptr, TRUE, FALSE, nullptr);

// Set once by the first start; any thread may ask (a conversion may run on any of them).
std::atomic<bool> scriptThreadStarted{false};

bool WaitForInterpreter() {
  // The script thread normally starts once the window is ready; a page opened before that in an
  // encoding that needs the interpreter's codecs starts it now.
  StartScriptThread();
  // Bounded: a start-up that never brings the interpreter up fails the conversion instead.
  return WaitForSingleObject(interpreterReady, 60000) == WAIT_OBJECT_0 && Py_IsInitialized();
}

// The extensions the configuration names, in its order; copied on the UI thread, which owns the
// configuration, once the start-up pages are open, and read by the script thread after that.
std::vector<std::string> configuredExtensions;

void CopyConfiguredExtensions() {
  if (appContext.nacked) return;
  auto range = ConfigStore().keyValues.equal_range("extension");
  for (auto it = range.first; it != range.second; ++it) configuredExtensions.push_back(it->second);
}

void waitForStartupPages() {
  PyUnlocked unlocked;
  WaitForStartupPages();
}

// A standard handle that the interpreter cannot set up as a stream (a regular file under
// Wine fails its file query) would make the whole start-up fail. Such a handle is taken away
// from the C runtime's descriptor only, which becomes the null device (a stream the interpreter
// sets up): the process's own standard handle keeps working for the program. A descriptor left
// free would go to the next file a script opens, and closing that file would clear the
// process's standard handle (the document meant for standard output would be lost).
void detachUnusableStdStreams() {
  const DWORD ids[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (int fd = 0; fd < 3; ++fd) {
    HANDLE crt = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (crt == INVALID_HANDLE_VALUE || !crt) continue;
    if (GetFileType(crt) != FILE_TYPE_DISK) continue;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(crt, &info)) continue;
    HANDLE std = GetStdHandle(ids[fd]);
    HANDLE keep = nullptr;
    if (std == crt &&
        DuplicateHandle(GetCurrentProcess(), crt, GetCurrentProcess(), &keep, 0, FALSE, DUPLICATE_SAME_ACCESS))
      SetStdHandle(ids[fd], keep);
    _close(fd);
    int nul = _wopen(L"NUL", fd == 0 ? _O_RDONLY : _O_WRONLY);
    if (nul >= 0 && nul != fd) {
      _dup2(nul, fd);
      _close(nul);
    }
    // The C runtime sets the standard handle of descriptors 0 to 2 as it closes and opens them.
    if (keep) SetStdHandle(ids[fd], keep);
  }
}

bool initialize() {
  PyConfig config;
  // Isolated: no environment variable and no user folder changes what the editor loads.
  PyConfig_InitIsolatedConfig(&config);
  config.install_signal_handlers = 0;
  config.site_import = 0;
  config.module_search_paths_set = 1;
  const std::wstring& dir = AppDir();
  bool ok = true;
  for (const wchar_t* part : {L"\\python34.zip", L"\\lib", L"\\plugins"})
    ok = ok && !PyStatus_Exception(PyWideStringList_Append(&config.module_search_paths, (dir + part).c_str()));
  const std::vector<std::wstring>& args = CommandLineArgs();
  if (ok && !args.empty()) ok = !PyStatus_Exception(PyConfig_SetString(&config, &config.program_name, args[0].c_str()));
  // sys.argv: the empty string, then every command-line argument unchanged.
  ok = ok && !PyStatus_Exception(PyWideStringList_Append(&config.argv, L""));
  for (size_t i = 1; ok && i < args.size(); ++i)
    ok = !PyStatus_Exception(PyWideStringList_Append(&config.argv, args[i].c_str()));
  config.parse_argv = 0;
  if (ok) {
    PyStatus status = Py_InitializeFromConfig(&config);
    if (PyStatus_Exception(status)) {
      WriteStandardError(Utf8ToWide(status.err_msg ? status.err_msg : "cannot start the interpreter") + L"\n");
      ok = false;
    }
  }
  PyConfig_Clear(&config);
  return ok;
}

// Run once the interpreter is up, before the start-up script. The site module is not imported
// (it looks for site-packages and customisation modules along the search path at every start);
// of what it gives, the console needs exit() and quit() (a SystemExit, which the editor turns
// into closing its window) and help().
const char kSiteBuiltins[] =
    "import builtins, _sitebuiltins\n"
    "builtins.exit = _sitebuiltins.Quitter('exit', 'Ctrl-Z plus Return')\n"
    "builtins.quit = _sitebuiltins.Quitter('quit', 'Ctrl-Z plus Return')\n"
    "builtins.help = _sitebuiltins._Helper()\n"
    "del builtins, _sitebuiltins\n";

// Set by a timer of the UI thread: timer messages come only once the thread has no other
// message to handle, paints included.
HANDLE uiThreadIdle = CreateEventW(nullptr, FALSE, FALSE, nullptr);

void CALLBACK OnUIThreadIdle(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  SetEvent(uiThreadIdle);
}

// The console loop's imports take tens of milliseconds of the interpreter's time: they wait
// until the window has painted and the UI thread is idle, at most a few seconds.
void WaitUntilUIThreadIdle() {
  if (!onUIThread([] { SetTimer(nullptr, 0, 0, OnUIThreadIdle); })) return;
  PyUnlocked unlocked;
  WaitForSingleObject(uiThreadIdle, 3000);
}

void endProcess(int code) {
  // Ends from this thread without running the static destructors while the UI thread works.
  ExitProcess(code);
}

// A run without a window has no console: the thread's work ends with its scripts. It asks the
// UI thread to end the run and waits, without the interpreter lock, to be ended with the
// process. It must not go on (into the console loop's imports): a process ended while one of
// its threads queries a file (the archive's file information) leaves that thread faulting in a
// loop under Wine until the process is killed.
[[noreturn]] void endHeadlessRun() {
  onUIThread([] { PostQuitMessage(0); });
  PyUnlocked unlocked;
  for (;;) Sleep(INFINITE);
}
}  // namespace

void PyStart() {
  detachUnusableStdStreams();
  if (PyImport_AppendInittab("morvix", PyInit_MorviMain) < 0 || !initialize()) endProcess(1);
  PyGILState_STATE gil = PyGILState_Ensure();
  CapRecursionLimit();
  if (!RunInMain(kSiteBuiltins, "<string>", false)) endProcess(1);

  Resource init(L"init.py", 257);
  boost::shared_array<char> initText = init.copy();
  if (!init.size() || !RunInMain(initText.get(), "<string>", false)) endProcess(1);

  // Nothing below runs before start-up has built the window and opened its pages; the pages
  // may meanwhile convert through the interpreter's codecs.
  SetEvent(interpreterReady);
  waitForStartupPages();

  for (const std::string& name : configuredExtensions) LoadDLLExtension(name);

  RunScriptFile(ResolveForRun(AppName() + L".py"));

  const std::vector<std::wstring>& args = CommandLineArgs();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::wstring& arg = args[i];
    if (arg.compare(0, 11, L"/extension=") == 0)
      LoadCommandLineExtension(WideToUtf8(arg.substr(11)));
    else if (arg.compare(0, 5, L"/run=") == 0)
      RunScriptFile(ResolveCommandLineItem(arg.substr(5)));
  }

  if (appContext.headless) endHeadlessRun();
  WaitUntilUIThreadIdle();
  if (!RunInMain("import code", "<string>", false)) endProcess(1);
  // exit() typed in the console asks the window to close; should the user keep it open, the
  // console goes on.
  bool systemExit = true;
  while (systemExit) RunInMain("code.interact(banner='')", "<string>", false, &systemExit);
  PyGILState_Release(gil);
}

void InstallScriptHooks() {
  SetWindowEventConnector(ConnectScriptWindowEvent);
  SetConsoleShower([] { ShowConsole(); });
  SetCodecWaiter(WaitForInterpreter);
  AtStartupPagesOpen(CopyConfiguredExtensions);
}

void StartScriptThread() {
  if (scriptThreadStarted.exchange(true)) return;
  Thread thread;
  thread.init(new std::function<void()>(PyStart));
}
