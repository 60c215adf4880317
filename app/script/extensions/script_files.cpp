// Script files run in the main module, and extensions (scripts, DLLs, modules) found and loaded.
#include "app/script/extensions/script_files.hpp"
#include "app/script/extensions/load_library.hpp"
#include "app/host/host_context.hpp"
#include "app/host/launch.hpp"
#include "core/files/program_path.hpp"
#include "core/script/py_binding.hpp"
#include "core/script/py_callable.hpp"
#include "core/text/strings.hpp"
#include <windows.h>
#include <cstring>

namespace {
// The length is compared first because text.size() - n is unsigned and would wrap for a text
// shorter than the ending.
bool EndsWith(const std::string& text, const char* end) {
  size_t n = strlen(end);
  return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

// "C:\a.py" and "\\server\share\a.py" pass. "C:a.py" and "\a.py" depend on the current folder or
// drive, so they do not count as absolute.
bool IsAbsolute(const std::wstring& path) {
  if (path.size() >= 3 && iswalpha(path[0]) && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/')) return true;
  // A network path; device and long-path prefixes are not places to load code from.
  return path.size() > 2 && (path[0] == L'\\' || path[0] == L'/') && (path[1] == L'\\' || path[1] == L'/') &&
         path[2] != L'?' && path[2] != L'.';
}

bool IsFile(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// False when the file cannot be opened, is too large or yields fewer bytes than its size promised;
// bytes may then hold partial content and must not be used.
bool ReadWholeFile(const std::wstring& path, std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  // The bound (1 GiB) keeps the size within the DWORD that ReadFile takes.
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart < 0x40000000;
  if (ok) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    // An empty file succeeds without a read.
    ok = bytes.empty() ||
         (ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr) && got == bytes.size());
  }
  CloseHandle(file);
  return ok;
}
}  // namespace

bool RunInMain(const std::string& source, const std::string& fileName, bool setFile, bool* systemExit) {
  if (systemExit) *systemExit = false;
  // The module and its dictionary are borrowed references, so neither is released below. Names
  // that one run defines stay in the main module for later runs.
  PyObject* main = PyImport_AddModule("__main__");
  if (!main) {
    PyPrintError();
    return false;
  }
  PyObject* globals = PyModule_GetDict(main);
  bool ownFile = false;
  // An existing __file__ is left alone: a script run while another is still running sees the outer
  // script's name, and only the call that added the entry removes it.
  if (setFile && !PyDict_GetItemString(globals, "__file__")) {
    PyObject* name = PyUnicode_DecodeUTF8(fileName.data(), static_cast<Py_ssize_t>(fileName.size()), "replace");
    ownFile = name && PyDict_SetItemString(globals, "__file__", name) == 0;
    Py_XDECREF(name);
    // A failure to set __file__ does not stop the run, but its error must be gone before the
    // compiler and the script start.
    PyErr_Clear();
  }
  PyObject* code = Py_CompileStringExFlags(source.c_str(), fileName.c_str(), Py_file_input, nullptr, -1);
  PyObject* result = code ? PyEval_EvalCode(code, globals, globals) : nullptr;
  bool ok = result != nullptr;
  // This has to come before PyPrintError, which clears the pending error.
  if (!ok && systemExit) *systemExit = PyErr_ExceptionMatches(PyExc_SystemExit) != 0;
  if (!ok) PyPrintError();
  Py_XDECREF(result);
  Py_XDECREF(code);
  // The script may have deleted __file__ itself; the KeyError from that is dropped, so the result
  // still tells only how the script ran.
  if (ownFile && PyDict_DelItemString(globals, "__file__") < 0) PyErr_Clear();
  return ok;
}

std::wstring ResolveForRun(const std::wstring& name) { return ResolveLoadPath(name, AppDir()); }

std::wstring ResolveCommandLineItem(const std::wstring& name) {
  // As a user who types the command in a console means it: from the folder it was typed in.
  // Absolute names (and the device forms refused there) go as ResolveLoadPath takes them.
  std::wstring started = PathFromFolder(StartupFolder(), name);
  if (started != name && IsFile(started)) return started;
  return ResolveForRun(name);
}

ExtensionKind GetExtensionKind(const std::string& name) {
  if (EndsWith(name, ".py")) return EXT_SCRIPT;
  if (EndsWith(name, ".dll")) return EXT_DLL;
  return EXT_MODULE;
}

// The program's folder wins when both folders hold the name: "a.py" is tried as appDir\a.py, then
// as appDir\plugins\a.py. A missing absolute path gives "" at once, without trying the folders.
std::wstring ResolveLoadPath(const std::wstring& name, const std::wstring& appDir) {
  if (name.empty()) return std::wstring();
  if (IsAbsolute(name)) return IsFile(name) ? name : std::wstring();
  for (const std::wstring& folder : {appDir, appDir + L"\\plugins"}) {
    std::wstring path = folder + L"\\" + name;
    if (IsFile(path)) return path;
  }
  return std::wstring();
}

int RunScriptFile(const std::wstring& path) {
  std::string source;
  // An empty path is how the resolvers report that no file was found, so their result can be
  // passed in unchecked.
  if (path.empty() || !ReadWholeFile(path, source)) return -1;
  return RunInMain(source, WideToUtf8(path), true) ? 1 : 0;
}

namespace {
// The two public loaders differ only in resolve, which turns a script or DLL name into a full
// path. A module name skips it and goes through the interpreter's own import search.
void LoadExtension(const std::string& name, std::wstring (*resolve)(const std::wstring&)) {
  switch (GetExtensionKind(name)) {
    case EXT_SCRIPT: RunScriptFile(resolve(Utf8ToWide(name.c_str()))); return;
    case EXT_DLL: {
      std::wstring path = resolve(Utf8ToWide(name.c_str()));
      if (path.empty()) return;
      // By full path, its own dependencies from its own folder and the system's.
      HMODULE module = LoadLibraryByPath(path);
      if (!module) return;
      auto init = reinterpret_cast<MorvixDLLInitFunction>(GetProcAddress(module, "MorvixDLLInit"));
      if (!init) {
        // A DLL without the entry point is unloaded again. One that has it stays loaded, since
        // nothing here frees it after init has run.
        FreeLibrary(module);
        return;
      }
      // When the UI thread cannot be reached, the pending Python error is cleared so that it does
      // not surface in the next script or extension.
      if (!RunOnUIThread([init] { init(&appContext); })) PyErr_Clear();
      return;
    }
    case EXT_MODULE: {
      PyObject* module = PyImport_ImportModule(name.c_str());
      if (!module) PyPrintError();
      // Dropping this reference does not unload the module: sys.modules keeps its own.
      Py_XDECREF(module);
      return;
    }
  }
}
}  // namespace

void LoadDLLExtension(const std::string& name) { LoadExtension(name, ResolveForRun); }

void LoadCommandLineExtension(const std::string& name) { LoadExtension(name, ResolveCommandLineItem); }
