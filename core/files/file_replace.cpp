// Whole-file replacement: a temporary beside the file, one rename over it, an in-place write
// when the file is held open by another program.
#include "core/files/file_replace.hpp"
#include "core/files/io.hpp"
#include <vector>

namespace {
// Attributes a replaced file keeps; read-only files are not replaced at all.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
constexpr DWORD kWriteChunk = 0x1000000;
constexpr DWORD kVerifyChunk = 0x100000;

bool Fail(DWORD error) {
  SetLastError(error ? error : ERROR_WRITE_FAULT);
  return false;
}

// Writes, flushes and closes h; false with the last error of the first step that failed.
bool WriteFlushClose(HANDLE h, std::string_view bytes) {
  bool ok = WriteAllToHandle(h, bytes, kWriteChunk) && SetEndOfFile(h) && FlushFileBuffers(h);
  DWORD error = ok ? 0 : GetLastError();
  if (!CloseHandle(h) && ok) {
    ok = false;
    error = GetLastError();
  }
  return ok || Fail(error);
}

bool WriteTemporary(const std::wstring& temp, std::string_view bytes, DWORD attributes) {
  // A stale temporary of an earlier save may carry the hidden or system attribute, which
  // CREATE_ALWAYS refuses unless they match: start from a plain file.
  SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
  HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  if (!WriteFlushClose(h, bytes)) {
    DWORD error = GetLastError();
    DeleteFileW(temp.c_str());
    return Fail(error);
  }
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kKeptAttributes))
    SetFileAttributesW(temp.c_str(), attributes & kKeptAttributes);
  return true;
}

// True when h holds exactly bytes from its start.
bool HoldsExactly(HANDLE h, std::string_view bytes) {
  LARGE_INTEGER size = {}, start = {};
  if (!GetFileSizeEx(h, &size) || size.QuadPart != static_cast<LONGLONG>(bytes.size())) return Fail(ERROR_WRITE_FAULT);
  if (!SetFilePointerEx(h, start, nullptr, FILE_BEGIN)) return false;
  std::vector<char> buffer(kVerifyChunk);
  size_t done = 0;
  while (done < bytes.size()) {
    size_t left = bytes.size() - done;
    DWORD want = left > kVerifyChunk ? kVerifyChunk : static_cast<DWORD>(left), got = 0;
    if (!ReadFile(h, buffer.data(), want, &got, nullptr)) return false;
    if (got == 0 || bytes.compare(done, got, buffer.data(), got) != 0) return Fail(ERROR_WRITE_FAULT);
    done += got;
  }
  return true;
}

// The file's open handles allow writing but not a rename over it: write its bytes in place.
// *started tells whether the old content may be gone.
bool WriteInPlace(const std::wstring& target, std::string_view bytes, bool* started) {
  *started = false;
  HANDLE h = CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  *started = true;
  bool ok = WriteAllToHandle(h, bytes, kWriteChunk) && SetEndOfFile(h) && FlushFileBuffers(h) && HoldsExactly(h, bytes);
  DWORD error = ok ? 0 : GetLastError();
  CloseHandle(h);
  return ok || Fail(error);
}

bool RefusedForSharing(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
}

constexpr int kBriefHoldRetries = 20;
constexpr DWORD kBriefHoldRetryMs = 50;
}  // namespace

std::wstring SaveTemporaryName(const std::wstring& target) { return target + L".morvi-save.tmp"; }

bool ReplaceLocalFile(const std::wstring& target, std::string_view bytes, std::wstring* keptCopy) {
  if (keptCopy) keptCopy->clear();
  const std::wstring temp = SaveTemporaryName(target);
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (!WriteTemporary(temp, bytes, attributes)) return false;
  if (MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  DWORD error = GetLastError();
  // The rename changes nothing when it fails: the old file is whole, the temporary redundant.
  if (attributes == INVALID_FILE_ATTRIBUTES || !RefusedForSharing(error)) {
    DeleteFileW(temp.c_str());
    return Fail(error);
  }
  for (int retry = 0;; ++retry) {
    bool started = false;
    if (WriteInPlace(target, bytes, &started)) {
      DeleteFileW(temp.c_str());
      return true;
    }
    error = GetLastError();
    if (started) {
      // The file may now hold part of the new content: the temporary is the only whole copy.
      SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (keptCopy) *keptCopy = temp;
      return Fail(error);
    }
    // Neither renamed nor writable: a reader (an indexer, a viewer, a backup) holds the file
    // without sharing it for a moment. Try again for about a second; the old file stays whole.
    if (retry >= kBriefHoldRetries || !RefusedForSharing(error)) {
      DeleteFileW(temp.c_str());
      return Fail(error);
    }
    Sleep(kBriefHoldRetryMs);
    if (MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    error = GetLastError();
    if (!RefusedForSharing(error)) {
      DeleteFileW(temp.c_str());
      return Fail(error);
    }
  }
}

bool ReplaceFileContent(const std::wstring& path, std::string_view bytes, std::wstring* keptCopy) {
  if (keptCopy) keptCopy->clear();
  if (path.empty()) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  std::wstring local;
  if (!LocalPathOf(path, local)) {
    // A stream: nothing to replace, so write it in place and check every byte.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return false;
    }
    File file;
    if (!file.open(path, true)) return false;
    if (file.stream->isClosed()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return false;
    }
    bool ok = file.writeFully(bytes.data(), static_cast<int>(bytes.size()));
    if (!ok && GetLastError() == 0) SetLastError(ERROR_WRITE_FAULT);
    file.flush();
    file.close();
    return ok;
  }
  return ReplaceLocalFile(local, bytes, keptCopy);
}
