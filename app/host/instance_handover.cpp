// The instance hand-over request: its bytes, their checks, and its delivery to a running instance.
#include "app/host/instance_handover.hpp"
#include "app/host/host_context.hpp"
#include "app/host/shell_state.hpp"
#include <cstdint>
#include <cstring>
#include <cwctype>

namespace {
// A hung instance is given up after this long and the next one is asked.
const UINT kHandOverTimeoutMs = 5000;
}  // namespace

std::string EncodeOpenFileRequest(const std::wstring& path, int line, int column) {
  // Line and column take 4 bytes each, then comes the UTF-16 path with its terminator, which the
  // zero fill supplies: "C:\a" gives 8 + 2 * 5 = 18 bytes.
  std::string bytes(8 + 2 * (path.size() + 1), '\0');
  int32_t numbers[2] = {line, column};
  memcpy(&bytes[0], numbers, 8);
  memcpy(&bytes[8], path.c_str(), 2 * path.size());
  return bytes;
}

bool IsPlainAbsolutePath(const std::wstring& path) {
  for (wchar_t c : path)
    if (c < 32 || wcschr(L"\"<>|?*", c)) return false;
  bool drive = path.size() >= 3 && iswalpha(path[0]) && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
  bool unc = path.size() >= 5 && path[0] == L'\\' && path[1] == L'\\' && path[2] != L'\\' && path[2] != L'.';
  if (!drive && !unc) return false;
  // A colon after the drive names an alternate stream.
  return path.find(L':', drive ? 2 : 0) == std::wstring::npos;
}

bool DecodeOpenFileRequest(const void* data, size_t size, std::wstring& path, int& line, int& column) {
  if (!data || size < 10) return false;
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  // Rounded down, so an odd last byte is ignored.
  size_t units = (size - 8) / 2;
  size_t length = 0;
  while (length < units) {
    wchar_t c;
    memcpy(&c, bytes + 8 + 2 * length, 2);
    if (!c) break;
    length++;
  }
  if (length == units) return false;  // no terminator within the data
  int32_t numbers[2];
  memcpy(numbers, bytes, 8);
  path.resize(length);
  if (length) memcpy(&path[0], bytes + 8, 2 * length);
  line = numbers[0];
  column = numbers[1];
  // The outputs are already filled when the path is refused, so they count only after a true
  // result.
  return IsPlainAbsolutePath(path);
}

bool SendFileToRunningInstance(const std::wstring& path, int line, int column) {
  std::string request = EncodeOpenFileRequest(path, line, column);
  COPYDATASTRUCT data = {OPEN_FILE_REQUEST, static_cast<DWORD>(request.size()), &request[0]};
  HWND window = nullptr;
  for (;;) {
    // Passing the last window found continues the search behind it, so each pass asks the next one
    // until none is left.
    window = FindWindowExW(nullptr, window, appContext.windowClassName, nullptr);
    if (!window) return false;
    DWORD_PTR answer = 0;
    // Both are needed: the message came through in time, and the window answered non-zero to say
    // it took the file. data points into request, which outlives this waiting call.
    if (SendMessageTimeoutW(window, WM_COPYDATA, reinterpret_cast<WPARAM>(shellState.mainWindow),
                            reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, kHandOverTimeoutMs, &answer) &&
        answer)
      break;
  }
  // Only a minimized window is restored, since SW_RESTORE would also shrink a maximized one.
  if (GetWindowLongW(window, GWL_STYLE) & WS_MINIMIZE) ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
  return true;
}
