// System error texts and the messages of failed file operations.
#include "core/files/error_text.hpp"
#include <windows.h>

// Turns an error code into text in layers: GetErrorText answers the editor's own two codes itself
// and asks the system for the rest, ErrorReason trims that, and FileErrorMessage sets it below the
// caller's sentence.
std::wstring GetErrorText(int code) {
  if (code == ERROR_MORVI_LINE_TOO_LONG)
    return L"The file has a line of more than 10000000 characters, longer than the editor can show.\r\n";
  if (code == ERROR_MORVI_NAME_WITH_LINE_BREAK)
    return L"No such file: a file name cannot hold a line break or another control character.\r\n";
  wchar_t buffer[512] = {};
  // No arguments are supplied, so inserts such as %1 must stay as they are. A failed lookup
  // returns 0, which makes the text empty.
  DWORD got = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             static_cast<DWORD>(code), LANG_USER_DEFAULT, buffer, 511, nullptr);
  return std::wstring(buffer, got < 512 ? got : 511);
}

std::wstring ErrorReason(int code) {
  std::wstring reason = GetErrorText(code);
  while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' '))
    reason.pop_back();
  return reason;
}

std::wstring FileErrorMessage(const std::wstring& what, const std::wstring& path, int code) {
  std::wstring text = what;
  size_t at = text.find(L"%s");
  // Only the first "%s" is replaced; a text without one is kept as it is.
  if (at != std::wstring::npos) text.replace(at, 2, path);
  std::wstring reason = ErrorReason(code);
  // A code without a message still shows its number, as in "Error 1234."
  if (reason.empty()) reason = L"Error " + std::to_wstring(code) + L".";
  return text + L"\r\n" + reason;
}
