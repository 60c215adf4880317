#include "core/files/error_text.hpp"
#include <windows.h>

std::wstring GetErrorText(int code) {
  wchar_t buffer[512] = {};
  DWORD got = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             static_cast<DWORD>(code), LANG_USER_DEFAULT, buffer, 511, nullptr);
  return std::wstring(buffer, got < 512 ? got : 511);
}
