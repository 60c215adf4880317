// The call log of the speech library: the line format and its append to the named file.
#include "vocalink/speech_log.hpp"
#include "vocalink/vocalink.h"
#include <windows.h>

namespace {
// Converts in two passes: the first call only measures, the second fills the buffer. The length is
// passed explicitly, so no terminator is counted; L"é" gives size 2.
std::string Utf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(size > 0 ? size : 0, '\0');
  if (size > 0)
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], size, nullptr, nullptr);
  return bytes;
}

// Keeps each call on one log line. Backslash is doubled so that a typed \n (logged as \\n) stays
// distinct from a real line feed (logged as \n). Null gives an empty string.
std::wstring Escaped(const wchar_t* text) {
  std::wstring out;
  for (const wchar_t* c = text ? text : L""; *c; ++c) {
    switch (*c) {
      case L'\\': out += L"\\\\"; break;
      case L'\t': out += L"\\t"; break;
      case L'\r': out += L"\\r"; break;
      case L'\n': out += L"\\n"; break;
      default: out += *c;
    }
  }
  return out;
}

std::wstring LogPath() {
  wchar_t path[MAX_PATH];
  DWORD length = GetEnvironmentVariableW(VOCALINK_LOG_VARIABLE, path, MAX_PATH);
  // The length is 0 when the variable is unset, and the needed size with terminator when the
  // buffer is too small: 259 characters fit, 260 return 261 and turn logging off.
  return length && length < MAX_PATH ? std::wstring(path, length) : std::wstring();
}
}  // namespace

std::string SpeechLogLine(const char* function, const wchar_t* flag, const wchar_t* text) {
  return std::string(function) + "\t" + Utf8(flag ? flag : L"") + "\t" + Utf8(Escaped(text)) + "\n";
}

bool AppendSpeechLog(const std::string& line) {
  // Read once, on the first call; later changes to the variable have no effect.
  static const std::wstring path = LogPath();
  if (path.empty()) return false;
  // Appends are atomic per write, so calls from several threads never mix their lines.
  HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) && written == line.size();
  CloseHandle(file);
  return ok;
}
