// One file under any of its names: full path, long form, letter case, and the file's own identity.
#include "core/files/same_file.hpp"
#include "core/files/io.hpp"
#include <windows.h>

namespace {
std::wstring SystemFullPath(const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  for (int round = 0; round < 3; round++) {
    DWORD n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), &full[0], nullptr);
    if (n == 0) return path;
    if (n < full.size()) {
      full.resize(n);
      return full;
    }
    full.resize(n + 1);
  }
  return path;
}

// The long form of an existing path; false when the system gives none (the path does not exist).
bool LongForm(const std::wstring& path, std::wstring& longPath) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (int round = 0; round < 3; round++) {
    DWORD n = GetLongPathNameW(path.c_str(), &buffer[0], static_cast<DWORD>(buffer.size()));
    if (n == 0) return false;
    if (n < buffer.size()) {
      buffer.resize(n);
      longPath = buffer;
      return true;
    }
    buffer.resize(n + 1);
  }
  return false;
}

// A device name is no file to open for its identity (opening one may wait on the device).
bool IsDevicePath(const std::wstring& path) { return path.compare(0, 4, L"\\\\.\\") == 0; }
}  // namespace

std::wstring FullFilePath(const std::wstring& path) {
  std::wstring local;
  if (path.empty() || !LocalPathOf(path, local) || IsDevicePath(local)) return path;
  std::wstring full = SystemFullPath(local), longPath;
  // Only a short name the system made carries a "~"; the long form costs a walk of every folder.
  if (full.find(L'~') == std::wstring::npos) return full;
  if (LongForm(full, longPath)) return longPath;
  // A file not written yet, in a folder named by its short name.
  size_t slash = full.find_last_of(L'\\');
  if (slash != std::wstring::npos && slash > 0 && LongForm(full.substr(0, slash), longPath))
    return longPath + full.substr(slash);
  return full;
}

bool SamePathText(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() && CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                                      static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

FileIdentity IdentifyFile(const std::wstring& path) {
  FileIdentity identity;
  identity.path = FullFilePath(path);
  std::wstring local;
  if (identity.path.empty() || !LocalPathOf(identity.path, local) || IsDevicePath(local)) return identity;
  // No access asked: neither another program's sharing mode nor the file's rights stand in the way.
  HANDLE file = CreateFileW(local.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return identity;
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileInformationByHandle(file, &info)) {
    identity.volume = info.dwVolumeSerialNumber;
    identity.index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    // A file system without file indexes gives 0 for every file.
    identity.known = identity.index != 0;
  }
  CloseHandle(file);
  return identity;
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
  if (a.path.empty() || b.path.empty()) return false;
  if (SamePathText(a.path, b.path)) return true;
  return a.known && b.known && a.volume == b.volume && a.index == b.index;
}

bool SameFile(const FileIdentity& a, const std::wstring& b) {
  if (a.path.empty() || b.empty()) return false;
  FileIdentity other;
  other.path = FullFilePath(b);
  if (SameFile(a, other)) return true;
  // The other name's own identity only when it can still decide.
  return a.known && SameFile(a, IdentifyFile(b));
}

bool SameFile(const std::wstring& a, const std::wstring& b) { return !a.empty() && SameFile(IdentifyFile(a), b); }
