#include "app/script/py_start.hpp"
#include "app/script/console_io.hpp"
#include "app/script/console_window.hpp"
#include "app/script/load_library.hpp"
#include "app/commands/commands.hpp"
#include "app/host/host_context.hpp"
#include "app/script/py_module.hpp"
#include "app/host/shell_state.hpp"
#include "app/script/py_callables.hpp"
#include "app/host/window_events.hpp"
#include "app/host/startup_barrier.hpp"
#include "core/text/encoding.hpp"
#include "core/files/inifile.hpp"
#include "core/script/py_callable.hpp"
#include "core/files/resource.hpp"
#include "core/text/strings.hpp"
#include "core/win32/thread.hpp"
#include "core/win32/ui_call.hpp"
#include <windows.h>
#include <io.h>
#include <vector>

namespace {
// Runs work on the UI thread and waits for it, the interpreter lock released meanwhile so that
// handlers the work fires can take it.
bool onUIThread(std::function<void()> work) {
  PyUnlocked unlocked;
  return SendUICall(appContext.mainWindow, work);
}

// UI thread waits here, in a conversion of a page loaded at start-up, for the interpreter's
// codecs; set by the script thread once the interpreter runs.
HANDLE interpreterReady = CreateEventW(nullptr, TRUE, FALSE, nullptr);

bool WaitForInterpreter() {
  // Bounded: a start-up that never brings the interpreter up fails the conversion instead.
  return WaitForSingleObject(interpreterReady, 60000) == WAIT_OBJECT_0 && Py_IsInitialized();
}

void waitForStartupPages() {
  PyUnlocked unlocked;
  WaitForStartupPages(appContext.mainWindow);
}

bool endsWith(const std::string& text, const char* end) {
  size_t n = strlen(end);
  return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

bool isAbsolute(const std::wstring& path) {
  if (path.size() >= 3 && iswalpha(path[0]) && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/')) return true;
  // A network path; device and long-path prefixes are not places to load code from.
  return path.size() > 2 && (path[0] == L'\\' || path[0] == L'/') && (path[1] == L'\\' || path[1] == L'/') &&
         path[2] != L'?' && path[2] != L'.';
}

bool isFile(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool readFile(const std::wstring& path, std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart < 0x40000000;
  if (ok) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    ok = bytes.empty() ||
         (ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr) && got == bytes.size());
  }
  CloseHandle(file);
  return ok;
}

// Runs source in the main module's namespace. Unlike the interpreter's simple-run functions
// this never ends the process on SystemExit: the error goes to PyPrintError, which asks the
// main window to close the normal way.
bool runInMain(const std::string& source, const std::string& fileName, bool setFile, bool* systemExit = nullptr) {
  if (systemExit) *systemExit = false;
  PyObject* main = PyImport_AddModule("__main__");
  if (!main) {
    PyPrintError();
    return false;
  }
  PyObject* globals = PyModule_GetDict(main);
  bool ownFile = false;
  if (setFile && !PyDict_GetItemString(globals, "__file__")) {
    PyObject* name = PyUnicode_DecodeUTF8(fileName.data(), static_cast<Py_ssize_t>(fileName.size()), "replace");
    ownFile = name && PyDict_SetItemString(globals, "__file__", name) == 0;
    Py_XDECREF(name);
    PyErr_Clear();
  }
  PyObject* code = Py_CompileStringExFlags(source.c_str(), fileName.c_str(), Py_file_input, nullptr, -1);
  PyObject* result = code ? PyEval_EvalCode(code, globals, globals) : nullptr;
  bool ok = result != nullptr;
  if (!ok && systemExit) *systemExit = PyErr_ExceptionMatches(PyExc_SystemExit) != 0;
  if (!ok) PyPrintError();
  Py_XDECREF(result);
  Py_XDECREF(code);
  if (ownFile && PyDict_DelItemString(globals, "__file__") < 0) PyErr_Clear();
  return ok;
}

std::wstring resolveForRun(const std::wstring& name) { return ResolveLoadPath(name, shellState.appDir); }

// A standard handle that the interpreter cannot set up as a stream (a regular file under
// Wine fails its file query) would make the whole start-up fail. Such a handle is taken away
// from the C runtime's descriptor only: the process's own standard handle keeps working for
// the program, and the interpreter sees no stream there.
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
    if (keep) SetStdHandle(ids[fd], keep);
  }
}

bool initialize() {
  PyConfig config;
  // Isolated: no environment variable and no user folder changes what the editor loads.
  PyConfig_InitIsolatedConfig(&config);
  config.install_signal_handlers = 0;
  config.module_search_paths_set = 1;
  const std::wstring& dir = shellState.appDir;
  bool ok = true;
  for (const wchar_t* part : {L"\\python34.zip", L"\\lib", L"\\plugins"})
    ok = ok && !PyStatus_Exception(PyWideStringList_Append(&config.module_search_paths, (dir + part).c_str()));
  const std::vector<std::wstring>& args = shellState.commandLineArgs;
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

void endProcess(int code) {
  // Ends from this thread without running the static destructors while the UI thread works.
  ExitProcess(code);
}
}  // namespace

ExtensionKind GetExtensionKind(const std::string& name) {
  if (endsWith(name, ".py")) return EXT_SCRIPT;
  if (endsWith(name, ".dll")) return EXT_DLL;
  return EXT_MODULE;
}

std::wstring ResolveLoadPath(const std::wstring& name, const std::wstring& appDir) {
  if (name.empty()) return std::wstring();
  if (isAbsolute(name)) return isFile(name) ? name : std::wstring();
  for (const std::wstring& folder : {appDir, appDir + L"\\plugins"}) {
    std::wstring path = folder + L"\\" + name;
    if (isFile(path)) return path;
  }
  return std::wstring();
}

int RunScriptFile(const std::wstring& path) {
  std::string source;
  if (path.empty() || !readFile(path, source)) return -1;
  return runInMain(source, WideToUtf8(path), true) ? 1 : 0;
}

void LoadDLLExtension(const std::string& name) {
  switch (GetExtensionKind(name)) {
    case EXT_SCRIPT: RunScriptFile(resolveForRun(Utf8ToWide(name.c_str()))); return;
    case EXT_DLL: {
      std::wstring path = resolveForRun(Utf8ToWide(name.c_str()));
      if (path.empty()) return;
      // By full path, its own dependencies from its own folder and the system's.
      HMODULE module = LoadLibraryByPath(path);
      if (!module) return;
      auto init = reinterpret_cast<MorvixDLLInitFunction>(GetProcAddress(module, "MorvixDLLInit"));
      if (!init) {
        FreeLibrary(module);
        return;
      }
      onUIThread([init] { init(&appContext); });
      return;
    }
    case EXT_MODULE: {
      PyObject* module = PyImport_ImportModule(name.c_str());
      if (!module) PyPrintError();
      Py_XDECREF(module);
      return;
    }
  }
}

void PyStart() {
  detachUnusableStdStreams();
  if (PyImport_AppendInittab("morvix", PyInit_MorviMain) < 0 || !initialize()) endProcess(1);
  PyGILState_STATE gil = PyGILState_Ensure();

  Resource init(L"init.py", 257);
  boost::shared_array<char> initText = init.copy();
  if (!init.size() || !runInMain(initText.get(), "<string>", false)) endProcess(1);

  // Nothing below runs before start-up has built the window and opened its pages; the pages
  // may meanwhile convert through the interpreter's codecs.
  SetEvent(interpreterReady);
  waitForStartupPages();

  if (!appContext.nacked) {
    std::vector<std::string> extensions;
    onUIThread([&extensions] {
      if (!shellState.config) return;
      auto range = shellState.config->keyValues.equal_range("extension");
      for (auto it = range.first; it != range.second; ++it) extensions.push_back(it->second);
    });
    for (const std::string& name : extensions) LoadDLLExtension(name);
  }

  RunScriptFile(resolveForRun(shellState.appName + L".py"));

  const std::vector<std::wstring>& args = shellState.commandLineArgs;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::wstring& arg = args[i];
    if (arg.compare(0, 11, L"/extension=") == 0)
      LoadDLLExtension(WideToUtf8(arg.substr(11)));
    else if (arg.compare(0, 5, L"/run=") == 0)
      RunScriptFile(resolveForRun(arg.substr(5)));
  }

  if (appContext.headless) onUIThread([] { PostQuitMessage(0); });

  if (!runInMain("import code", "<string>", false)) endProcess(1);
  // exit() typed in the console asks the window to close; should the user keep it open, the
  // console goes on.
  bool systemExit = true;
  while (systemExit) runInMain("code.interact(banner='')", "<string>", false, &systemExit);
  PyGILState_Release(gil);
}

void StartScriptThread() {
  SetWindowEventConnector(ConnectScriptWindowEvent);
  SetConsoleShower([] { ShowConsole(); });
  SetCodecWaiter(WaitForInterpreter);
  Thread thread;
  thread.init(new std::function<void()>(PyStart));
}
