/*
 * Asks Windows for the executable's path and cuts the file name off to get the folder.
 */
#include "core/files/program_path.hpp"
#include <windows.h>

std::wstring ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD got = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
    if (got == 0) return std::wstring();
    // A result as long as the buffer means the path was cut short, so the buffer doubles and the
    // call repeats.
    if (got < path.size()) {
      path.resize(got);
      return path;
    }
    if (path.size() >= 32768) return std::wstring();
    path.resize(path.size() * 2);
  }
}

std::wstring ProgramFolder() {
  std::wstring path = ProgramPath();
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}
