// Byte streams over files and standard handles, and File, which opens paths and stream names.
#include "core/files/io.hpp"
#include <shlwapi.h>
#include <climits>
#include <cstring>
#include <new>

// ---- StdFile ----

StdFile::~StdFile() {}

bool StdFile::isClosed() { return handle == nullptr || handle == INVALID_HANDLE_VALUE; }

int StdFile::read(void* buffer, int n) {
  if (isClosed() || n < 0) return -1;
  DWORD got = 0;
  if (!ReadFile(handle, buffer, static_cast<DWORD>(n), &got, nullptr)) {
    // A pipe whose writer has gone is at its end, not broken.
    if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
    close();
    return -1;
  }
  return static_cast<int>(got);
}

int StdFile::write(const void* data, int n) {
  if (isClosed()) return -1;
  if (n < 0) n = static_cast<int>(strlen(static_cast<const char*>(data)));
  DWORD put = 0;
  if (!WriteFile(handle, data, static_cast<DWORD>(n), &put, nullptr)) {
    close();
    return -1;
  }
  return static_cast<int>(put);
}

long long StdFile::size64() {
  if (isClosed()) return -1;
  LARGE_INTEGER li;
  if (!GetFileSizeEx(handle, &li)) return -1;
  return li.QuadPart;
}

int StdFile::size() {
  long long s = size64();
  return s < 0 || s > INT_MAX ? -1 : static_cast<int>(s);
}

void StdFile::flush() {
  if (!isClosed()) FlushFileBuffers(handle);
}

void StdFile::close() {
  if (!isClosed()) CloseHandle(handle);
  handle = INVALID_HANDLE_VALUE;
}

// ---- StdFilePipe ----

StdFilePipe::~StdFilePipe() {}

int StdFilePipe::size() { return -1; }

void StdFilePipe::close() {}

// ---- handlers ----

namespace {
HANDLE OpenPlain(const std::wstring& path, bool write, bool keep) {
  if (write)
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, keep ? OPEN_ALWAYS : CREATE_ALWAYS, 0,
                       nullptr);
  return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                     nullptr);
}

bool StartsWith(const std::wstring& s, const wchar_t* prefix) { return s.compare(0, wcslen(prefix), prefix) == 0; }

// The local path of a file URL, or false when path is none or does not convert.
bool FileUrlToPath(const std::wstring& path, std::wstring& local) {
  if (!UrlIsW(path.c_str(), URLIS_FILEURL)) return false;
  wchar_t buffer[300];
  DWORD len = 300;
  if (FAILED(PathCreateFromUrlW(path.c_str(), buffer, &len, 0))) return false;
  local.assign(buffer);
  return true;
}

// A ':' at index 2 to 5 marks a protocol prefix ("file:", "&in:"); index 1 is a drive letter.
bool HasProtocolPrefix(const std::wstring& path) {
  size_t colon = path.find(L':');
  return colon != std::wstring::npos && colon >= 2 && colon <= 5;
}
}  // namespace

IO* FileUrlHandler(const std::wstring& path, bool write, bool keep) {
  std::wstring local;
  if (!FileUrlToPath(path, local)) return nullptr;
  HANDLE h = OpenPlain(local, write, keep);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  return new StdFile(h);
}

IO* StdStreamHandler(const std::wstring& path, bool write, bool) {
  if (!write && StartsWith(path, L"&in:")) return new StdFilePipe(GetStdHandle(STD_INPUT_HANDLE));
  if (write && StartsWith(path, L"&out:")) return new StdFilePipe(GetStdHandle(STD_OUTPUT_HANDLE));
  if (write && StartsWith(path, L"&err:")) return new StdFilePipe(GetStdHandle(STD_ERROR_HANDLE));
  return nullptr;
}

std::vector<ProtocolHandler> File::protocolHandlers{FileUrlHandler, StdStreamHandler};

void File::registerHandler(const ProtocolHandler& handler) { protocolHandlers.push_back(handler); }

// ---- File ----

File::~File() { close(); }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    stream = other.stream;
    other.stream = nullptr;
  }
  return *this;
}

bool File::open(const std::wstring& path, bool write, bool keep) {
  // Opening over a held stream would read or write the old device under the new name.
  if (stream) {
    SetLastError(ERROR_BUSY);
    return false;
  }
  if (HasProtocolPrefix(path)) {
    for (const ProtocolHandler& handler : protocolHandlers) {
      IO* io = handler ? handler(path, write, keep) : nullptr;
      if (io) {
        stream = io;
        return true;
      }
    }
  }
  HANDLE h = OpenPlain(path, write, keep);
  if (h == INVALID_HANDLE_VALUE) return false;
  stream = new StdFile(h);
  return true;
}

void File::close() {
  if (!stream) return;
  stream->close();
  delete stream;
  stream = nullptr;
}

void File::flush() {
  if (stream) stream->flush();
}

int File::read(void* buffer, int n) { return stream ? stream->read(buffer, n) : -1; }

int File::write(const void* data, int n) { return stream ? stream->write(data, n) : -1; }

int File::write(const std::string& bytes) {
  if (!stream) return -1;
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return -1;
  return stream->write(bytes.data(), static_cast<int>(bytes.size()));
}

std::string File::readFully(bool* ok) {
  if (ok) *ok = true;
  std::string out;
  if (!stream) return out;
  long long known = stream->size();
  if (known < 0) {
    // A file of 2 GiB or more reads as "size unknown"; ask for the real size so that it is
    // refused at once instead of read through the pipe rule.
    StdFile* file = dynamic_cast<StdFile*>(stream);
    if (file && !dynamic_cast<StdFilePipe*>(stream)) known = file->size64();
  }
  bool failed = false;
  try {
    if (known > kMaxWholeRead) throw std::bad_alloc();
    long long capacity = known >= 0 ? known : 32768;
    out.resize(static_cast<size_t>(capacity));
    long long got = 0;
    for (;;) {
      if (known >= 0 && got >= capacity) break;
      long long room = capacity - got;
      int chunk = room > INT_MAX ? INT_MAX : static_cast<int>(room);
      int n = stream->read(&out[static_cast<size_t>(got)], chunk);
      if (n < 0) failed = true;
      if (n < 1) break;
      got += n;
      if (known < 0 && got >= capacity - 32) {
        capacity = capacity * 3 / 2 + 1;
        if (capacity > kMaxWholeRead) throw std::bad_alloc();
        out.resize(static_cast<size_t>(capacity));
      }
    }
    out.resize(static_cast<size_t>(got));
  } catch (const std::bad_alloc&) {
    std::string().swap(out);
    failed = true;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  }
  close();
  if (ok) *ok = !failed;
  return out;
}

bool File::writeFully(const void* data, int n) {
  if (!stream) return false;
  if (n <= 0) return true;
  const char* p = static_cast<const char*>(data);
  int done = 0;
  while (done < n) {
    int put = stream->write(p + done, n - done);
    if (put < 1) break;
    done += put;
  }
  return done == n;
}

std::string File::readUntil(char delimiter, char skip) {
  std::string out;
  for (;;) {
    char c;
    if (!stream || stream->read(&c, 1) < 1) {
      close();
      return out;
    }
    if (c == skip) continue;
    if (c == delimiter) return out;
    out.push_back(c);
  }
}

void File::normalizePath(std::wstring& path) {
  if (path.empty() || path[0] == L'&') return;
  size_t colon = path.find(L':');
  if (colon != std::wstring::npos && colon <= 5) return;
  if (path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\') return;
  wchar_t buffer[512];
  DWORD n = GetFullPathNameW(path.c_str(), 511, buffer, nullptr);
  if (n > 0 && n <= 510) path.assign(buffer, n);
}

// ---- whole-file replacement ----

bool WriteAllToHandle(HANDLE h, std::string_view bytes, DWORD chunkLimit) {
  size_t done = 0;
  while (done < bytes.size()) {
    size_t left = bytes.size() - done;
    DWORD chunk = left > chunkLimit ? chunkLimit : static_cast<DWORD>(left);
    DWORD put = 0;
    if (!WriteFile(h, bytes.data() + done, chunk, &put, nullptr)) return false;
    if (put == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    done += put;
  }
  return true;
}

bool LocalPathOf(const std::wstring& path, std::wstring& local) {
  local = path;
  return !HasProtocolPrefix(path) || FileUrlToPath(path, local);
}
