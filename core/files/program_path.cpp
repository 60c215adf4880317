// The program's own path and folder, and the folder the process started in.
#include "core/files/program_path.hpp"
#include <windows.h>
#include <cwctype>

namespace {
bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

std::wstring CurrentFolder() {
  DWORD n = GetCurrentDirectoryW(0, nullptr);
  if (n == 0) return std::wstring();
  std::wstring folder(n, L'\0');
  n = GetCurrentDirectoryW(n, &folder[0]);
  folder.resize(n < folder.size() ? n : 0);
  return folder;
}

// Taken while the library loads: the process has run none of its own code yet.
const std::wstring startupFolder = CurrentFolder();
}  // namespace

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

std::wstring StartupFolder() { return startupFolder; }

std::wstring PathFromFolder(const std::wstring& folder, const std::wstring& name) {
  if (name.empty()) return std::wstring();
  bool drive = name.size() >= 2 && name[1] == L':';
  if (drive && name.size() >= 3 && IsSeparator(name[2])) return name;
  if (name.size() >= 2 && IsSeparator(name[0]) && IsSeparator(name[1])) return name;
  if (folder.empty()) return std::wstring();
  bool folderDrive = folder.size() >= 2 && folder[1] == L':';
  if (drive) {
    // "D:x": from the folder when it is on that drive, else from the drive's root.
    if (folderDrive && towupper(folder[0]) == towupper(name[0])) return PathFromFolder(folder, name.substr(2));
    return name.substr(0, 2) + L"\\" + name.substr(2);
  }
  if (IsSeparator(name[0])) {
    // Rooted on the folder's drive, or on a network folder's share.
    size_t root = 2;
    if (!folderDrive) {
      size_t server = folder.find(L'\\', 2);
      root = server == std::wstring::npos ? std::wstring::npos : folder.find(L'\\', server + 1);
    }
    return folder.substr(0, root) + name;
  }
  return folder + (IsSeparator(folder.back()) ? L"" : L"\\") + name;
}
