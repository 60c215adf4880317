/*
 * Runs headless_child.exe on a fixture file and checks the bytes it puts on standard output, its
 * standard error and its exit code. RunChild starts the child on the handles it is given and waits
 * for it, while an Output supplies the write end of a pipe and gathers what comes through. Finish
 * belongs after RunChild has returned, as it waits for the pipe to end.
 */
#include "tests/support/page_fixture.hpp"
#include "core/text/strings.hpp"
#include "tests/support/wine_paths.hpp"

namespace {
// The child must lie beside the running test program: C:\t\tests.exe gives
// C:\t\headless_child.exe.
std::wstring ChildPath() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p(path, n);
  return p.substr(0, p.find_last_of(L'\\')) + L"\\headless_child.exe";
}

// Runs the child with its standard output on out; its exit code, or -1 when it did not end.
int RunChild(const std::wstring& input, int encoding, int lineEnding, HANDLE out, int outputEncoding = -1,
             HANDLE err = GetStdHandle(STD_ERROR_HANDLE)) {
  std::wstring command =
      L"\"" + ChildPath() + L"\" \"" + input + L"\" " + std::to_wstring(encoding) + L" " + std::to_wstring(lineEnding);
  if (outputEncoding >= 0) command += L" " + std::to_wstring(outputEncoding);
  STARTUPINFOW si = {sizeof si};
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = nullptr;
  si.hStdOutput = out;
  si.hStdError = err;
  PROCESS_INFORMATION pi;
  // TRUE lets the child inherit the standard handles; the command line has to be a writable
  // buffer. A child that cannot be started gives -2.
  if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) return -2;
  CloseHandle(pi.hThread);
  // Stays -1 when 60 seconds pass; the 9 given to TerminateProcess is not what the caller sees.
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0)
    GetExitCodeProcess(pi.hProcess, &code);
  else
    TerminateProcess(pi.hProcess, 9);
  CloseHandle(pi.hProcess);
  return static_cast<int>(code);
}

// A thread reads while the child runs: a child that fills the pipe would otherwise block while
// RunChild waits for it. The thread holds this object's address, so the object must not move
// before Finish.
struct Output {
  HANDLE read = nullptr, write = nullptr;
  std::string bytes;
  HANDLE thread = nullptr;
  static DWORD WINAPI Drain(void* self) {
    Output& o = *static_cast<Output*>(self);
    char buf[65536];
    DWORD got;
    while (ReadFile(o.read, buf, sizeof buf, &got, nullptr) && got) o.bytes.append(buf, got);
    return 0;
  }
  Output() {
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    CreatePipe(&read, &write, &sa, 0);
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    thread = CreateThread(nullptr, 0, Drain, this, 0, nullptr);
  }
  // Everything the child wrote, once it has ended.
  std::string Finish() {
    // The reader sees the end only once the last write handle is closed, so this one goes before
    // the wait.
    CloseHandle(write);
    write = nullptr;
    WaitForSingleObject(thread, 30000);
    CloseHandle(thread);
    CloseHandle(read);
    return bytes;
  }
};
}  // namespace

class Headless : public PageTest {};

TEST_F(Headless, ClosingWritesEveryByteToStandardOutput) {
  struct Case {
    const char* name;
    int encoding, lineEnding;
    // Built with an explicit length where the bytes hold zeros, as a plain literal would end at
    // the first one.
    std::string bytes;
  } cases[] = {
      {"utf-16le with mark, LF", 1202, LE_LF,
       std::string("\xFF\xFE"
                   "a\0\n\0\0\x01\n\0",
                   10)},
      {"utf-8, CR LF", 65001, LE_CRLF, "caf\xC3\xA9\r\nline\r\n"},
      {"empty", 65001, LE_LF, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring input = Fixture(L"in.txt", c.bytes);
    Output pipe;
    EXPECT_EQ(RunChild(input, c.encoding, c.lineEnding, pipe.write), 0);
    EXPECT_EQ(Hex(pipe.Finish()), Hex(c.bytes));
  }
}

TEST_F(Headless, StandardOutputMayBeAFile) {
  std::string bytes(
      "\xFF\xFE"
      "x\0\r\0\n\0",
      8);
  std::wstring input = Fixture(L"in.txt", bytes);
  std::wstring outPath = dir + L"\\out.bin";
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  HANDLE out = CreateFileW(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(out, INVALID_HANDLE_VALUE);
  EXPECT_EQ(RunChild(input, 1202, LE_CRLF, out), 0);
  CloseHandle(out);
  EXPECT_EQ(Hex(ReadBytes(outPath)), Hex(bytes));
}

// Standard output that takes nothing (a pipe whose reader has gone, a closed handle): the
// failure is said, naming standard output, and the close goes on, so the window can close; the
// exit code tells the caller.
TEST_F(Headless, AFailedWriteIsSaidAndTheCloseGoesOn) {
  std::wstring input = Fixture(L"in.txt", "text");
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  HANDLE r, w;
  ASSERT_TRUE(CreatePipe(&r, &w, &sa, 0));
  // With the only read end closed before the child starts, writing to w fails.
  CloseHandle(r);
  struct Case {
    const char* name;
    HANDLE out;
  } cases[] = {{"reader gone", w}, {"no handle", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Output err;
    EXPECT_EQ(RunChild(input, 65001, LE_LF, c.out, -1, err.write), 6);
    std::string reason = err.Finish();
    EXPECT_NE(reason.find("Cannot write Standard input/output to standard output."), std::string::npos) << reason;
  }
  CloseHandle(w);
}

TEST_F(Headless, TextTheEncodingCannotHoldIsNoOutputButAReason) {
  std::wstring input = Fixture(L"in.txt", "a\xC5\x91z");  // o with double acute: not in 1252
  Output out, err;
  // Exit code 4, not the 6 of a failed write, and not even the "a" that 1252 can hold is written.
  EXPECT_EQ(RunChild(input, 65001, LE_LF, out.write, 1252, err.write), 4);
  EXPECT_EQ(out.Finish(), "");
  std::string reason = err.Finish();
  EXPECT_NE(reason.find("cannot hold"), std::string::npos) << reason;
}
