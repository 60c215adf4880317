// Byte streams: the stream interface, Win32 file and standard-handle streams, and File, through
// which the library and the program open, read and write paths and the standard streams.
#pragma once
#include "core/abi/api.hpp"
#include <windows.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The stream interface. The order of the operations is shared with extension DLLs that
// implement streams of their own: do not reorder.
class TLM_API IO {
 public:
  // Up to n bytes into buffer: the count read, 0 at the end of the data, -1 on failure.
  virtual int read(void* buffer, int n) = 0;
  // n bytes, or up to the first zero byte when n is negative: the count written, -1 on failure.
  virtual int write(const void* data, int n) = 0;
  // Total size in bytes; negative when it cannot be told (pipes, 2 GiB and more).
  virtual int size() = 0;
  virtual void flush() = 0;
  // Releases the device; the object stays and reports itself closed.
  virtual void close() = 0;
  virtual bool isClosed() = 0;
  virtual ~IO() {}
};

// A stream over a Win32 file handle; a null or invalid handle means closed.
class TLM_API StdFile : public IO {
 public:
  HANDLE handle;

  explicit StdFile(HANDLE h) : handle(h) {}
  ~StdFile() override;
  int read(void* buffer, int n) override;
  int write(const void* data, int n) override;
  int size() override;
  void flush() override;
  void close() override;
  bool isClosed() override;
  // The size in 64 bits; negative when it cannot be told.
  long long size64();
};

// A standard handle of the process. Its size cannot be told and closing it leaves the
// process's handle open.
class TLM_API StdFilePipe : public StdFile {
 public:
  explicit StdFilePipe(HANDLE h) : StdFile(h) {}
  ~StdFilePipe() override;
  int size() override;
  void close() override;
};

// A protocol handler: (path, write, keep) -> a new stream that the caller owns, or null when the
// handler does not take the path.
typedef std::function<IO*(const std::wstring& path, bool write, bool keep)> ProtocolHandler;

// Owns at most one stream. Not copyable; destroying a File closes what it still holds.
class TLM_API File {
 public:
  IO* stream = nullptr;

  File() {}
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File(File&& other) noexcept : stream(other.stream) { other.stream = nullptr; }
  File& operator=(File&& other) noexcept;

  // Opens path (a file, a file URL, "&in:", "&out:", "&err:", or what a registered handler
  // takes). keep: when writing, an existing file keeps its bytes instead of being truncated.
  // False when it cannot be opened (the last error tells why), or when this File already
  // holds a stream (ERROR_BUSY): the stream it holds stays.
  bool open(const std::wstring& path, bool write, bool keep = false);
  void close();
  void flush();
  int read(void* buffer, int n);
  int write(const void* data, int n);
  int write(const std::string& bytes);
  // The rest of the stream's bytes; always leaves the File empty. *ok is false when a read
  // failed (the bytes are then only the part read before it) or when the content is too
  // large to hold (the bytes are then empty).
  std::string readFully(bool* ok = nullptr);
  // Writes all n bytes; true when every byte was written. The File stays open.
  bool writeFully(const void* data, int n);
  // Bytes up to the next delimiter, without it; bytes equal to skip are dropped. At the end
  // of the data the File is closed.
  std::string readUntil(char delimiter, char skip);

  // Makes a relative path absolute, in place; drive paths, network paths, stream names and
  // protocol paths stay as they are.
  static void normalizePath(std::wstring& path);
  static void registerHandler(const ProtocolHandler& handler);
  static std::vector<ProtocolHandler> protocolHandlers;
};

// Whole-content reading refuses content above this many bytes.
constexpr long long kMaxWholeRead = 0x7FFFFFF0LL;

// Built-in protocol handlers, asked in this order.
TLM_API IO* FileUrlHandler(const std::wstring& path, bool write, bool keep);
TLM_API IO* StdStreamHandler(const std::wstring& path, bool write, bool keep);

// Writes every byte to h, at most chunkLimit bytes per WriteFile; false on a failed or empty
// write, with the last error telling why.
TLM_API bool WriteAllToHandle(HANDLE h, std::string_view bytes, DWORD chunkLimit);

// The local file path of path: itself for a plain path, the file of a file URL; false for a
// stream name or another handler's path.
TLM_API bool LocalPathOf(const std::wstring& path, std::wstring& local);
