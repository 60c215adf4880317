// The status line's text for a caret or a selection; plain formatting, no window.
#pragma once
#include "core/abi/api.hpp"
#include <string>

// Without a selection: "Li %d, Col %d.\t%d%%, %d lines" (line and column from 1, the offset as
// a percentage of length, the line count). With one: "Li %d, Col %d to Li %d, Col %d". The
// formats are the translations given, used only when they read the same arguments as the
// English texts.
TLM_API std::wstring CaretStatusText(const std::wstring& format, int line, int column, long long offset,
                                     long long length, int lineCount);
TLM_API std::wstring SelectionStatusText(const std::wstring& format, int line1, int column1, int line2, int column2);
