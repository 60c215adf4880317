// Whole-file replacement under a hostile world: the saving process killed at points spread
// over its saves, and a file held open by another program that fails part-way.
#include "core/files/file_replace.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

namespace {
std::wstring TestFolder() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p(path, n);
  return p.substr(0, p.find_last_of(L'\\'));
}

long long SizeOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// True when path holds exactly size bytes, all of them 'A' or all of them 'B'.
bool HoldsOneWholeContent(const std::wstring& path, size_t size, std::string* why) {
  std::string bytes = ReadBytes(path);
  if (bytes.size() != size) {
    *why = "size " + std::to_string(bytes.size());
    return false;
  }
  if (bytes.find_first_not_of(bytes[0]) != std::string::npos || (bytes[0] != 'A' && bytes[0] != 'B')) {
    *why = "mixed content";
    return false;
  }
  return true;
}
}  // namespace

// The child replaces a 20 MB file again and again; it is killed at delays spread over one
// save's duration. After every kill the name holds the old or the new content, whole.
TEST(ReplaceFileKilled, TheNameAlwaysHoldsTheOldOrTheNewContent) {
  const int kMegabytes = 20;
  const size_t kSize = static_cast<size_t>(kMegabytes) << 20;
  std::wstring dir = ScratchDir();
  std::wstring doc = dir + L"\\doc.txt", log = dir + L"\\saves.log";
  std::wstring line = L"\"" + TestFolder() + L"\\save_child.exe\" \"" + doc + L"\" " + std::to_wstring(kMegabytes) +
                      L" \"" + log + L"\"";
  const int kTrials = 12;
  DWORD saveMs = 0;
  for (int trial = 0; trial < kTrials; trial++) {
    // Standard handles on NUL: a child left with the test's own output pipe would keep the test
    // run waiting for that pipe after the test has ended.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW si = {sizeof si};
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = si.hStdOutput = si.hStdError = nul;
    PROCESS_INFORMATION pi = {};
    std::wstring command = line;
    BOOL created = CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
    ASSERT_TRUE(created);
    // The first kill waits for two saves and measures them; the others fall at points spread
    // over one save from the moment the child has finished its first.
    long long before = SizeOf(log) < 0 ? 0 : SizeOf(log);
    DWORD start = GetTickCount();
    bool saved = false;
    while (GetTickCount() - start < 30000 && !(saved = SizeOf(log) >= before + (trial == 0 ? 2 : 1))) Sleep(1);
    ASSERT_TRUE(saved) << "the child never finished a save";
    if (trial == 0) saveMs = (GetTickCount() - start) / 2 + 1;
    Sleep(saveMs * trial / kTrials);
    TerminateProcess(pi.hProcess, 9);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    std::string why;
    EXPECT_TRUE(HoldsOneWholeContent(doc, kSize, &why)) << "trial " << trial << ": " << why;
  }
  // A temporary a kill left behind goes with the next save.
  ASSERT_TRUE(ReplaceFileContent(doc, "done"));
  EXPECT_EQ(ReadBytes(doc), "done");
  EXPECT_EQ(GetFileAttributesW(SaveTemporaryName(doc).c_str()), INVALID_FILE_ATTRIBUTES);
}
