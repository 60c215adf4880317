/*
 * Reads the clock and file metadata and hands times back as one 64-bit number, so that callers can
 * compare them with plain integer operators. The attribute queries work from the path alone, while
 * GetFileTime needs a handle of its own. A failure comes back as 0 for a time and -1 for a size.
 */
#include "core/files/file_time.hpp"
#include <windows.h>

namespace {
uint64_t ToUint64(const FILETIME& time) {
  return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}
}  // namespace

uint64_t GetCurTime() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return ToUint64(now);
}

uint64_t GetFileTime(const wchar_t* path, int kind) {
  if (kind < FILE_TIME_CREATION || kind > FILE_TIME_WRITE) return 0;
  HANDLE file = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  FILETIME time = {};
  // Only the slot of the requested kind gets a pointer; Windows skips the null ones.
  BOOL ok = ::GetFileTime(file, kind == FILE_TIME_CREATION ? &time : nullptr,
                          kind == FILE_TIME_ACCESS ? &time : nullptr, kind == FILE_TIME_WRITE ? &time : nullptr);
  CloseHandle(file);
  return ok ? ToUint64(time) : 0;
}

uint64_t FileLastWriteTime(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (path.empty() || !GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return ToUint64(data.ftLastWriteTime);
}

long long FileSizeOnDisk(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (path.empty() || !GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}
