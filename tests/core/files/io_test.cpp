/*
 * Checks File and its streams against real files in a scratch folder, against a stream in memory
 * placed straight into f.stream, and against a pipe filled by a second run of this same program. A
 * test opens or plants a stream, reads or writes through File, then looks at the bytes on disk,
 * the returned text and whether f.stream has become null, which is how File shows that it let go
 * of the stream. Standard handles and the list of protocol handlers belong to the whole process,
 * so tests that change them put the old state back before they end.
 */
#include "core/files/io.hpp"
#include "core/files/file_replace.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>
#include <windows.h>
#include <chrono>
#include <climits>
#include <cstring>

namespace {
// The bytes come from a generator with a fixed seed, so two calls agree and a shorter pattern is
// the beginning of a longer one. FailedReadIsReportedWithThePartRead depends on that when it
// compares with Pattern(32768) after feeding Pattern(100000).
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  unsigned x = 12345;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    // The top byte is taken because the low bits of such a generator repeat after a short period.
    s[i] = static_cast<char>(x >> 24);
  }
  return s;
}

// A stream in memory; it can fail after some reads, or pretend to be endless.
class MemoryStream : public IO {
 public:
  std::string data;
  size_t pos = 0;
  // -1 stands for an unknown length, as a pipe has, and makes readFully grow its buffer instead of
  // reading a fixed amount.
  int knownSize = -1;
  int failAfter = -1;    // reads that succeed before one fails
  bool pretend = false;  // hand out every byte asked for without end, touching nothing
  int reads = 0;
  // The vector belongs to the test, so it can still be looked at after readFully has let go of the
  // stream.
  std::vector<long long>* capacities = nullptr;  // bytes held plus what each read may add
  bool closed = false;

  int read(void* buffer, int n) override {
    ++reads;
    if (capacities) capacities->push_back(static_cast<long long>(pos) + n);
    // reads already counts this call: with failAfter 1 the first read succeeds and the second
    // returns -1, with 0 the first one fails, and -1 turns failing off.
    if (failAfter >= 0 && reads > failAfter) return -1;
    if (pretend) return n;
    // At the end of data take becomes 0, which tells the reader that the stream has ended.
    size_t take = std::min(static_cast<size_t>(n), data.size() - pos);
    memcpy(buffer, data.data() + pos, take);
    pos += take;
    return static_cast<int>(take);
  }
  int write(const void*, int) override { return -1; }
  int size() override { return knownSize; }
  void flush() override {}
  void close() override { closed = true; }
  bool isClosed() override { return closed; }
};

// Started by ChildPipe with MORVI_PIPE_FEED naming a file, this program is the other process
// of the pipe tests: it writes that file to its standard output in uneven pieces and ends
// before any test runs.
const bool kFeeder = [] {
  wchar_t path[MAX_PATH];
  DWORD n = GetEnvironmentVariableW(L"MORVI_PIPE_FEED", path, MAX_PATH);
  // 0 means that the variable is not set, the case of an ordinary test run; a result of MAX_PATH
  // or more means that the path did not fit and the buffer cannot be used.
  if (n == 0 || n >= MAX_PATH) return false;
  HANDLE in = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  // Large enough for the longest piece: the remainder is at most 65520, so piece is at most 65521.
  static char buffer[70000];
  DWORD piece = 1;
  DWORD got = 0;
  bool ok = in != INVALID_HANDLE_VALUE;
  while (ok && ReadFile(in, buffer, piece, &got, nullptr) && got) {
    DWORD put = 0;
    ok = WriteFile(out, buffer, got, &put, nullptr) && put == got;
    // The sizes run 1, 8, 57, 400, 2801, 19608, 6215 and so on, so the reader meets both tiny and
    // large writes that do not line up with its own buffer.
    piece = piece * 7 % 65521 + 1;
  }
  // This runs while globals are being initialised, so main is not reached. Code 1 tells the parent
  // that the source could not be opened or that a write fell short.
  ExitProcess(ok ? 0 : 1);
}();

// A child process whose standard output is the write end of a new pipe; the read end becomes
// this process's standard input, so that "&in:" reads what the child writes.
class ChildPipe {
 public:
  // Starts this program again as a feeder of the file at source.
  explicit ChildPipe(const std::wstring& source) {
    // TRUE makes the handles inheritable, without which the child could not use them as its
    // standard streams.
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &sa, 0)) return;
    // The child must not inherit the read end: while it held a reader of its own pipe, its writes
    // would block instead of failing once this process had closed its end.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                             OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = nul;
    si.hStdOutput = writeEnd;
    si.hStdError = nul;
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring cmd = L"\"" + std::wstring(self) + L"\"";
    // The child gets a copy of this process's environment, so the variable is set just for the
    // time of CreateProcessW. Left in place, it would turn later runs of this program started from
    // here into feeders too.
    SetEnvironmentVariableW(L"MORVI_PIPE_FEED", source.c_str());
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant.
    started_ = CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi_);
    SetEnvironmentVariableW(L"MORVI_PIPE_FEED", nullptr);
    // A pipe reports its end when the last write handle is closed. If this process kept its copy,
    // the reader would wait forever after the child had ended.
    CloseHandle(writeEnd);
    CloseHandle(nul);
    oldInput_ = GetStdHandle(STD_INPUT_HANDLE);
    SetStdHandle(STD_INPUT_HANDLE, readEnd);
    readEnd_ = readEnd;
  }
  // Standard input is put back before the read end is closed, so it does not name a closed handle.
  // A child still blocked on a full pipe, because the test stopped reading early, is ended after
  // 30 seconds.
  ~ChildPipe() {
    SetStdHandle(STD_INPUT_HANDLE, oldInput_);
    if (started_) {
      if (WaitForSingleObject(pi_.hProcess, 30000) != WAIT_OBJECT_0) TerminateProcess(pi_.hProcess, 1);
      CloseHandle(pi_.hProcess);
      CloseHandle(pi_.hThread);
    }
    if (readEnd_) CloseHandle(readEnd_);
  }
  bool started() const { return started_; }
  DWORD exitCode() {
    // The feeder ends with 0 or 1, so 99 shows that it did not end in time. Call this only when
    // started() is true.
    DWORD code = 99;
    if (WaitForSingleObject(pi_.hProcess, 30000) == WAIT_OBJECT_0) GetExitCodeProcess(pi_.hProcess, &code);
    return code;
  }

 private:
  PROCESS_INFORMATION pi_{};
  bool started_ = false;
  HANDLE oldInput_ = nullptr;
  HANDLE readEnd_ = nullptr;
};

// Carries the arguments and the result across the thread. The file and ok belong to the caller of
// ReadAllInTime, and the job itself lives on that function's stack.
struct ReadJob {
  File* file;
  bool* ok;
  std::string out;
};

DWORD WINAPI RunReadJob(void* p) {
  ReadJob* j = static_cast<ReadJob*>(p);
  j->out = j->file->readFully(j->ok);
  return 0;
}

// Reads the whole stream with a watchdog: a read that never ends fails the test instead of hanging.
std::string ReadAllInTime(File& file, bool* ok) {
  ReadJob job{&file, ok, {}};
  HANDLE t = CreateThread(nullptr, 0, RunReadJob, &job, 0, nullptr);
  DWORD w = WaitForSingleObject(t, 60000);
  CloseHandle(t);
  if (w != WAIT_OBJECT_0) {
    ADD_FAILURE() << "reading did not end";
    // The thread still uses job, file and ok, which lie on the stacks of this function and its
    // caller. Returning would let it write into dead memory, so the whole process ends.
    ExitProcess(2);
  }
  return job.out;
}

std::wstring FileUrl(const std::wstring& path) {
  std::wstring url = L"file:///" + path;
  for (wchar_t& c : url)
    if (c == L'\\') c = L'/';
  return url;
}
}  // namespace

// ---- opening ----

TEST(FileOpen, ReadsPlainPathAndFileUrl) {
  std::wstring dir = ScratchDir();
  std::wstring path = dir + L"\\notes.txt";
  ASSERT_TRUE(WriteBytes(path, "hello"));
  // Both names lead to the same file. The first round's readFully has closed its stream before the
  // second round opens the file again.
  for (const std::wstring& name : {path, FileUrl(path)}) {
    File f;
    ASSERT_TRUE(f.open(name, false)) << std::string(name.begin(), name.end());
    ASSERT_NE(f.stream, nullptr);
    EXPECT_NE(dynamic_cast<StdFile*>(f.stream), nullptr);
    EXPECT_EQ(f.stream->size(), 5);
    EXPECT_EQ(f.readFully(), "hello");
    EXPECT_EQ(f.stream, nullptr);
  }
}

// A failed open leaves the reason in GetLastError, which is read before other calls can change it.
// The calls after it show that a File without a stream answers with -1, false or an empty string.
TEST(FileOpen, MissingFileFailsAndLeavesFileEmpty) {
  File f;
  EXPECT_FALSE(f.open(ScratchDir() + L"\\missing.txt", false));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(f.stream, nullptr);
  char c;
  EXPECT_EQ(f.read(&c, 1), -1);
  EXPECT_EQ(f.write("x", 1), -1);
  EXPECT_FALSE(f.writeFully("x", 1));
  EXPECT_TRUE(f.readFully().empty());
}

TEST(FileOpen, LockedFileFailsWithSharingViolation) {
  std::wstring path = ScratchDir() + L"\\locked.txt";
  ASSERT_TRUE(WriteBytes(path, "secret"));
  // Share mode 0 refuses other opens of the file, for reading as well as for writing, until the
  // handle is closed.
  HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  for (bool write : {false, true}) {
    File f;
    EXPECT_FALSE(f.open(path, write)) << write;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(f.stream, nullptr);
  }
  CloseHandle(lock);
  // The refused open for writing must not have emptied the file.
  EXPECT_EQ(ReadBytes(path), "secret");
}

// A File holds one stream at a time. The second open fails with ERROR_BUSY and leaves the first
// stream in place and unread, so readFully still gives all of a.txt.
TEST(FileOpen, SecondOpenKeepsTheHeldStreamAndFails) {
  std::wstring dir = ScratchDir();
  ASSERT_TRUE(WriteBytes(dir + L"\\a.txt", "A"));
  ASSERT_TRUE(WriteBytes(dir + L"\\b.txt", "B"));
  File f;
  ASSERT_TRUE(f.open(dir + L"\\a.txt", false));
  IO* held = f.stream;
  EXPECT_FALSE(f.open(dir + L"\\b.txt", false));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BUSY));
  EXPECT_EQ(f.stream, held);
  EXPECT_EQ(f.readFully(), "A");
}

TEST(FileOpen, WriteTruncatesOrKeeps) {
  std::wstring path = ScratchDir() + L"\\w.txt";
  ASSERT_TRUE(WriteBytes(path, "abcdef"));
  {
    File f;
    // With the third argument true the old content stays and writing starts at the beginning: XY
    // over abcdef gives XYcdef.
    ASSERT_TRUE(f.open(path, true, true));
    EXPECT_EQ(f.write(std::string("XY")), 2);
    f.close();
  }
  EXPECT_EQ(ReadBytes(path), "XYcdef");
  {
    File f;
    ASSERT_TRUE(f.open(path, true, false));
    // A length of -1 means up to the first zero byte, so one byte is written. The third argument
    // false emptied the file first, hence nothing of XYcdef is left behind the Z.
    EXPECT_EQ(f.write("Z\0ignored", -1), 1);
    f.close();
  }
  EXPECT_EQ(ReadBytes(path), "Z");
}

// ---- standard streams ----

struct StreamNameCase {
  const char* name;
  const wchar_t* path;
  bool write;
  bool taken;  // the standard-stream handler gives a stream
};

class StreamNames : public testing::TestWithParam<StreamNameCase> {};

// Calls the handler directly, without File. A null result means that the handler does not take the
// name in that direction; a stream it gives has no known size.
TEST_P(StreamNames, HandlerTakesOnlyTheRightDirection) {
  const StreamNameCase& c = GetParam();
  IO* io = StdStreamHandler(c.path, c.write, false);
  EXPECT_EQ(io != nullptr, c.taken);
  if (io) {
    EXPECT_NE(dynamic_cast<StdFilePipe*>(io), nullptr);
    EXPECT_EQ(io->size(), -1);
  }
  // The caller owns the stream, and deleting null does nothing, so the refused cases need no
  // branch.
  delete io;
}

// The last argument builds the test names from the name field, so the names must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, StreamNames,
    testing::Values(StreamNameCase{"in_read", L"&in:", false, true},
                    StreamNameCase{"in_suffix_ignored", L"&in:whatever", false, true},
                    StreamNameCase{"in_write", L"&in:", true, false}, StreamNameCase{"out_write", L"&out:", true, true},
                    StreamNameCase{"out_read", L"&out:", false, false},
                    StreamNameCase{"err_write", L"&err:", true, true},
                    StreamNameCase{"err_read", L"&err:", false, false}, StreamNameCase{"other", L"&foo:", true, false}),
    [](const testing::TestParamInfo<StreamNameCase>& info) { return std::string(info.param.name); });

TEST(StdStreams, OutReadingIsNoFile) {
  File f;
  EXPECT_FALSE(f.open(L"&out:", false));
  EXPECT_EQ(f.stream, nullptr);
}

TEST(StdStreams, OutAndErrWriteToTheStandardHandlesAndCloseKeepsThem) {
  std::wstring dir = ScratchDir();
  for (DWORD which : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    std::wstring path = dir + (which == STD_OUTPUT_HANDLE ? L"\\out.bin" : L"\\err.bin");
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    HANDLE old = GetStdHandle(which);
    // The handle is swapped before the open, so that the stream picks up the scratch file instead
    // of the real output.
    SetStdHandle(which, h);
    File f;
    ASSERT_TRUE(f.open(which == STD_OUTPUT_HANDLE ? L"&out:" : L"&err:", true));
    EXPECT_TRUE(f.writeFully("line\r\n", 6));
    f.close();
    // The process's handle is still usable after the File closed its stream.
    DWORD put = 0;
    EXPECT_TRUE(WriteFile(h, "more", 4, &put, nullptr));
    // The old handle goes back before h is closed, so the process is not left with a closed handle
    // as its standard output or error, which later tests write to.
    SetStdHandle(which, old);
    CloseHandle(h);
    EXPECT_EQ(ReadBytes(path), "line\r\nmore");
  }
}

// Opening succeeds even without a standard input, but the stream reports itself closed and reads
// give -1. Callers therefore cannot take a successful open as proof that there is something to
// read.
TEST(StdStreams, MissingStandardHandleIsAClosedStream) {
  HANDLE old = GetStdHandle(STD_INPUT_HANDLE);
  SetStdHandle(STD_INPUT_HANDLE, nullptr);
  File f;
  ASSERT_TRUE(f.open(L"&in:", false));
  ASSERT_NE(f.stream, nullptr);
  EXPECT_TRUE(f.stream->isClosed());
  char c;
  EXPECT_EQ(f.read(&c, 1), -1);
  SetStdHandle(STD_INPUT_HANDLE, old);
}

TEST(StdStreams, ReadsAPipeFedByAnotherProcess) {
  std::wstring dir = ScratchDir();
  std::wstring source = dir + L"\\feed.bin";
  // Three megabytes are far more than a pipe buffers, so the child has to wait for the reader
  // again and again, and the odd 17 bytes keep the end off a round block size.
  std::string bytes = Pattern(3 * 1024 * 1024 + 17);
  ASSERT_TRUE(WriteBytes(source, bytes));
  // The constructor replaces standard input, so the child must exist before the File opens the
  // stream.
  ChildPipe child(source);
  ASSERT_TRUE(child.started());
  File f;
  ASSERT_TRUE(f.open(L"&in:", false));
  EXPECT_EQ(f.stream->size(), -1);
  bool ok = false;
  std::string got = ReadAllInTime(f, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(got.size(), bytes.size());
  // Compared as a bool, since EXPECT_EQ would print megabytes of binary text on a failure.
  EXPECT_TRUE(got == bytes);
  EXPECT_EQ(f.stream, nullptr);
  EXPECT_EQ(child.exitCode(), 0u);
}

// ---- whole-content reading ----

TEST(ReadFully, UnknownSizeGrowsByHalfUntilAllFits) {
  File f;
  auto* mem = new MemoryStream;
  mem->data = Pattern(100000);
  f.stream = mem;
  std::vector<long long> capacities;
  mem->capacities = &capacities;
  bool ok = false;
  std::string got = f.readFully(&ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(got, Pattern(100000));
  EXPECT_EQ(f.stream, nullptr);
  ASSERT_GE(capacities.size(), 4u);
  // Each step adds half of the size plus one: 32768 + 16384 + 1 = 49153, 49153 + 24576 + 1 =
  // 73730, 73730 + 36865 + 1 = 110596. The last one is the first that holds the 100000 bytes. A
  // change of the growth rule in readFully has to change these numbers too.
  EXPECT_EQ(capacities[0], 32768);
  EXPECT_EQ(capacities[1], 49153);
  EXPECT_EQ(capacities[2], 73730);
  EXPECT_EQ(capacities[3], 110596);
}

TEST(ReadFully, FailedReadIsReportedWithThePartRead) {
  File f;
  auto* mem = new MemoryStream;
  mem->data = Pattern(100000);
  mem->failAfter = 1;
  f.stream = mem;
  // Set to the opposite of the expected result, so the check passes only if readFully really
  // writes it. The other tests here do the same.
  bool ok = true;
  std::string got = f.readFully(&ok);
  EXPECT_FALSE(ok);
  // The first read filled the starting buffer of 32768 bytes, and these are kept although the
  // second read failed.
  EXPECT_EQ(got, Pattern(32768));
  EXPECT_EQ(f.stream, nullptr);
}

TEST(ReadFully, KnownSizeReadsNoMoreThanThatSize) {
  File f;
  auto* mem = new MemoryStream;
  mem->data = "abcdefgh";
  // The stream holds 8 bytes but claims 5, like a file that grew after its size was taken. The
  // remaining three bytes are not read.
  mem->knownSize = 5;
  f.stream = mem;
  EXPECT_EQ(f.readFully(), "abcde");
}

TEST(ReadFully, PipeContentThatCannotBeHeldIsRefused) {
  File f;
  auto* mem = new MemoryStream;
  // The stream never ends, so the buffer would grow past what an int can count. Unlike after a
  // failed read, the result is then empty and not the part read so far.
  mem->pretend = true;
  f.stream = mem;
  bool ok = true;
  std::string got = f.readFully(&ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(f.stream, nullptr);
}

TEST(ReadFully, EmptyFileGivesEmptyAndLeavesFileEmpty) {
  std::wstring path = ScratchDir() + L"\\empty.txt";
  ASSERT_TRUE(WriteBytes(path, ""));
  File f;
  ASSERT_TRUE(f.open(path, false));
  bool ok = false;
  EXPECT_EQ(f.readFully(&ok), "");
  EXPECT_TRUE(ok);
  EXPECT_EQ(f.stream, nullptr);
}

TEST(ReadFully, HundredMegabyteFileReadsWholeAndFast) {
  std::wstring path = ScratchDir() + L"\\big.bin";
  std::string bytes = Pattern(100u * 1024 * 1024);
  ASSERT_TRUE(WriteBytes(path, bytes));
  File f;
  ASSERT_TRUE(f.open(path, false));
  EXPECT_EQ(f.stream->size(), static_cast<int>(bytes.size()));
  // The clock starts after the file has been made and opened, so the limit covers readFully alone.
  auto start = std::chrono::steady_clock::now();
  bool ok = false;
  std::string got = f.readFully(&ok);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(ok);
  EXPECT_EQ(got.size(), bytes.size());
  EXPECT_TRUE(got == bytes);
  EXPECT_LT(seconds, 3.0);
}

TEST(ReadFully, FileBeyondTwoGigabytesIsRefused) {
  std::wstring path = ScratchDir() + L"\\huge.bin";
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  LARGE_INTEGER at;
  // 3 GB is 3221225472 bytes, above the largest int, 2147483647. size() therefore answers -1, as
  // it does for a pipe, while size64() gives the real length; readFully has to refuse the file and
  // not read it as a stream of unknown size.
  at.QuadPart = 3LL * 1024 * 1024 * 1024;
  ASSERT_TRUE(SetFilePointerEx(h, at, nullptr, FILE_BEGIN));
  // Moving the end of the file sets its length without writing the bytes.
  ASSERT_TRUE(SetEndOfFile(h));
  CloseHandle(h);
  File f;
  ASSERT_TRUE(f.open(path, false));
  EXPECT_EQ(f.stream->size(), -1);
  EXPECT_EQ(static_cast<StdFile*>(f.stream)->size64(), at.QuadPart);
  bool ok = true;
  std::string got = f.readFully(&ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(f.stream, nullptr);
  DeleteFileW(path.c_str());
}

// ---- writing and reading piecewise ----

TEST(WriteFully, ZeroBytesIsTrueOnlyOnAnOpenFile) {
  std::wstring path = ScratchDir() + L"\\z.txt";
  File f;
  // Nothing to write is still a failure when no file is open, so the result also tells whether
  // there is a stream.
  EXPECT_FALSE(f.writeFully("", 0));
  ASSERT_TRUE(f.open(path, true));
  EXPECT_TRUE(f.writeFully("", 0));
  EXPECT_TRUE(f.writeFully("abc", 3));
  EXPECT_NE(f.stream, nullptr);
  f.close();
  EXPECT_EQ(ReadBytes(path), "abc");
}

// The first call leaves out the carriage return and stops at the line feed. The second reaches the
// end of the file, returns the rest and closes the stream. After that the result is empty, so a
// loop should test f.stream and not the text, as an empty line gives an empty string too.
TEST(ReadUntil, SplitsAtDelimiterAndDropsSkip) {
  std::wstring path = ScratchDir() + L"\\lines.txt";
  ASSERT_TRUE(WriteBytes(path, "ab\r\ncd"));
  File f;
  ASSERT_TRUE(f.open(path, false));
  EXPECT_EQ(f.readUntil('\n', '\r'), "ab");
  EXPECT_NE(f.stream, nullptr);
  EXPECT_EQ(f.readUntil('\n', '\r'), "cd");
  EXPECT_EQ(f.stream, nullptr);
  EXPECT_EQ(f.readUntil('\n', '\r'), "");
}

// ---- paths ----

struct NormalizeCase {
  const char* name;
  std::wstring path;
  bool unchanged;
};

class NormalizePath : public testing::TestWithParam<NormalizeCase> {};

// normalizePath changes its argument in place. It puts the current folder in front and resolves
// nothing: the dots in D:\a\..\b stay, and stream names, URLs and the empty path are left alone.
TEST_P(NormalizePath, MakesOnlyRelativePathsAbsolute) {
  const NormalizeCase& c = GetParam();
  std::wstring p = c.path;
  File::normalizePath(p);
  if (c.unchanged) {
    EXPECT_EQ(p, c.path);
  } else {
    wchar_t cwd[MAX_PATH];
    DWORD n = GetCurrentDirectoryW(MAX_PATH, cwd);
    std::wstring dir(cwd, n);
    // The current folder ends in a backslash only when it is the root of a drive.
    if (!dir.empty() && dir.back() != L'\\') dir += L'\\';
    EXPECT_EQ(p, dir + c.path);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, NormalizePath,
    testing::Values(NormalizeCase{"relative", L"notes.txt", false},
                    NormalizeCase{"relative_folder", L"sub\\notes.txt", false},
                    NormalizeCase{"drive_with_dots", L"D:\\a\\..\\b", true},
                    NormalizeCase{"network", L"\\\\server\\share\\x", true}, NormalizeCase{"stream", L"&out:", true},
                    NormalizeCase{"url", L"file:///C:/x.txt", true}, NormalizeCase{"empty", L"", true}),
    [](const testing::TestParamInfo<NormalizeCase>& info) { return std::string(info.param.name); });

// ---- whole-file replacement ----

TEST(ReplaceFileContent, CreatesOrReplacesAndLeavesNoTemporary) {
  std::wstring dir = ScratchDir();
  std::wstring path = dir + L"\\doc.txt";
  EXPECT_TRUE(ReplaceFileContent(path, "first"));
  EXPECT_EQ(ReadBytes(path), "first");
  EXPECT_TRUE(ReplaceFileContent(path, "second, longer"));
  EXPECT_EQ(ReadBytes(path), "second, longer");
  EXPECT_TRUE(ReplaceFileContent(FileUrl(path), "third"));
  EXPECT_EQ(ReadBytes(path), "third");
  WIN32_FIND_DATAW fd;
  HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &fd);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  int files = 0;
  do {
    // Skips the entries for the folder itself and its parent. Counting the files finds a leftover
    // temporary whatever its name is.
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++files;
  } while (FindNextFileW(find, &fd));
  FindClose(find);
  EXPECT_EQ(files, 1);
}

TEST(ReplaceFileContent, FailureKeepsTheOldFile) {
  std::wstring dir = ScratchDir();
  std::wstring path = dir + L"\\doc.txt";
  ASSERT_TRUE(WriteBytes(path, "precious"));
  HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(ReplaceFileContent(path, "new"));
  EXPECT_NE(GetLastError(), 0u);
  CloseHandle(lock);
  EXPECT_EQ(ReadBytes(path), "precious");
  // A folder that does not exist: nothing is written anywhere.
  EXPECT_FALSE(ReplaceFileContent(dir + L"\\no\\such.txt", "x"));
}

TEST(ReplaceFileContent, AFileHeldOpenWithoutDeleteSharingIsWrittenInPlace) {
  std::wstring dir = ScratchDir();
  std::wstring path = dir + L"\\doc.txt";
  ASSERT_TRUE(WriteBytes(path, "old content, rather long"));
  // Sharing for writing but not for deletion forbids putting another file in its place, yet allows
  // writing into it, so the replacement has to fall back to that. The new text is shorter than the
  // old, which shows that the rest was cut off.
  HANDLE held =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // A value the function would not give, so the empty string below must have been set by it.
  std::wstring kept = L"unset";
  EXPECT_TRUE(ReplaceFileContent(path, "new", &kept));
  CloseHandle(held);
  EXPECT_EQ(kept, L"");
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_EQ(GetFileAttributesW(SaveTemporaryName(path).c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(ReplaceFileContent, KeepsAttributesAndReplacesAStaleTemporary) {
  std::wstring path = ScratchDir() + L"\\doc.txt";
  ASSERT_TRUE(WriteBytes(path, "old"));
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
  // What a save killed while writing its temporary leaves behind.
  std::wstring stale = SaveTemporaryName(path);
  ASSERT_TRUE(WriteBytes(stale, "truncat"));
  // Windows refuses to overwrite a hidden file with CREATE_ALWAYS unless the hidden attribute is
  // given again, so a hidden leftover is harder to replace than a plain one.
  ASSERT_TRUE(SetFileAttributesW(stale.c_str(), FILE_ATTRIBUTE_HIDDEN));
  EXPECT_TRUE(ReplaceFileContent(path, "new"));
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_TRUE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(GetFileAttributesW(stale.c_str()), INVALID_FILE_ATTRIBUTES);
}

namespace {
// Takes over the handle it is given: the thread closes it, and the test that started the thread
// must not close it again.
DWORD WINAPI CloseAfterAWhile(void* handle) {
  Sleep(300);
  CloseHandle(static_cast<HANDLE>(handle));
  return 0;
}
}  // namespace

TEST(ReplaceFileContent, AReaderHoldingTheFileBrieflyDelaysTheReplacement) {
  std::wstring path = ScratchDir() + L"\\doc.txt";
  ASSERT_TRUE(WriteBytes(path, "old"));
  // A reader that lets others read but not replace, as a viewer or an indexer opens a file.
  HANDLE reader = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  HANDLE closer = CreateThread(nullptr, 0, CloseAfterAWhile, reader, 0, nullptr);
  ASSERT_NE(closer, nullptr);
  // For the first 300 milliseconds the reader allows neither replacing the file nor writing into
  // it, so success means that the function kept trying until the handle was closed.
  EXPECT_TRUE(ReplaceFileContent(path, "new"));
  WaitForSingleObject(closer, 5000);
  CloseHandle(closer);
  EXPECT_EQ(ReadBytes(path), "new");
}

// A stream name has no file to swap, so the text goes straight to the standard handle. Without
// such a handle the call reports failure.
TEST(ReplaceFileContent, StreamNamesAreWrittenInPlace) {
  std::wstring path = ScratchDir() + L"\\out.bin";
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
  HANDLE old = GetStdHandle(STD_OUTPUT_HANDLE);
  SetStdHandle(STD_OUTPUT_HANDLE, h);
  EXPECT_TRUE(ReplaceFileContent(L"&out:", "text"));
  SetStdHandle(STD_OUTPUT_HANDLE, nullptr);
  EXPECT_FALSE(ReplaceFileContent(L"&out:", "text"));
  SetStdHandle(STD_OUTPUT_HANDLE, old);
  CloseHandle(h);
  EXPECT_EQ(ReadBytes(path), "text");
}

TEST(ProtocolHandlers, RegisteredHandlerIsAskedAfterTheBuiltIns) {
  ASSERT_EQ(File::protocolHandlers.size(), 2u);
  // Static, so the lambda can use it without capturing anything.
  static std::wstring seen;
  File::registerHandler([](const std::wstring& path, bool, bool) -> IO* {
    // Null means that the name is not for this handler.
    if (path.compare(0, 4, L"mem:") != 0) return nullptr;
    seen = path;
    auto* m = new MemoryStream;
    m->data = "from memory";
    return m;
  });
  File f;
  ASSERT_TRUE(f.open(L"mem:thing", false));
  EXPECT_EQ(seen, L"mem:thing");
  EXPECT_EQ(f.readFully(), "from memory");
  // Removes the handler again, which relies on registerHandler adding at the end. Left in the
  // list, it would break the count of 2 above when the tests are repeated.
  File::protocolHandlers.pop_back();
}
