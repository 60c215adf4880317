// The system's message for a Win32 error code.
#pragma once
#include "core/abi/api.hpp"
#include <string>

// As the system writes it (usually ending with CR LF); "" for a code without a message.
TLM_API std::wstring GetErrorText(int code);
