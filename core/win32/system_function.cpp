#include "core/win32/system_function.hpp"
#include <string>

FARPROC SystemDllFunction(const wchar_t* dll, const char* name) {
  wchar_t system[MAX_PATH];
  UINT n = GetSystemDirectoryW(system, MAX_PATH);
  if (!n || n >= MAX_PATH) return nullptr;
  // A full path: never a DLL of that name from the program's or the current folder.
  HMODULE module = LoadLibraryW((std::wstring(system, n) + L"\\" + dll).c_str());
  return module ? GetProcAddress(module, name) : nullptr;
}
