// What a run without a window says when it fails: the reason on standard error, and a failure
// remembered for the exit code, so that a pipeline never takes missing output for success.
#pragma once
#include "core/abi/api.hpp"
#include <string>

// Writes text and a line break to standard error (UTF-8) and remembers the failure.
TLM_API void ReportRunFailure(const std::wstring& text);
// Whether ReportRunFailure was called in this process.
TLM_API bool RunFailed();
