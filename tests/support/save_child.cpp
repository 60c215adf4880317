// A process that saves one file over and over, for tests that kill it in the middle of a save:
// the file named by the first argument is replaced, as the editor saves a document, by blocks
// of the second argument's size in megabytes, all 'A' then all 'B' in turn, until the process
// is ended. Each finished save appends one byte to the file named by the third argument.
#include "core/files/file_replace.hpp"
#include <cstdlib>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) return 2;
  size_t size = static_cast<size_t>(_wtoi(argv[2])) << 20;
  const std::string contents[2] = {std::string(size, 'A'), std::string(size, 'B')};
  for (int round = 0;; round ^= 1) {
    if (!ReplaceFileContent(argv[1], contents[round])) return 3;
    HANDLE log =
        CreateFileW(argv[3], FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
    DWORD put = 0;
    if (log != INVALID_HANDLE_VALUE) WriteFile(log, "s", 1, &put, nullptr);
    CloseHandle(log);
  }
}
