// The system's message for a Win32 error code, and the text that tells why a file operation
// failed.
#pragma once
#include "core/abi/api.hpp"
#include <string>

// The editor's own error codes (the customer bit set, as the system asks): the file has a line
// longer than the edit control can show; a name holds a line break (or another control
// character), which no file name can.
enum : int { ERROR_MORVI_LINE_TOO_LONG = 0x20000001, ERROR_MORVI_NAME_WITH_LINE_BREAK = 0x20000002 };

// As the system writes it (usually ending with CR LF); "" for a code without a message.
TLM_API std::wstring GetErrorText(int code);

// GetErrorText without its trailing line end and blanks; "" for a code without a message.
TLM_API std::wstring ErrorReason(int code);

// what with its "%s" replaced by path, then the system's reason for code on the next line:
// "Cannot save C:\a.txt.\r\nAccess denied." Open and save errors are built here alike.
TLM_API std::wstring FileErrorMessage(const std::wstring& what, const std::wstring& path, int code);
