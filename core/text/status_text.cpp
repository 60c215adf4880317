/*
 * Turns caret and selection positions into display text: FormatOrKey picks the supplied format or
 * the English default, and snwprintf prints it within 512 characters.
 */
#include "core/text/status_text.hpp"
#include "core/text/text_utils.hpp"

namespace {
const std::wstring kCaretFormat = L"Li %d, Col %d.\t%d%%, %d lines";
const std::wstring kSelectionFormat = L"Li %d, Col %d to Li %d, Col %d";
}  // namespace

std::wstring CaretStatusText(const std::wstring& format, int line, int column, long long offset, long long length,
                             int lineCount) {
  // In 64 bits: offset * 100 does not fit an int in a large document.
  int percent = length > 0 ? static_cast<int>(offset * 100 / length) : 0;
  // The percentage is cut, not rounded: offset 199 of 200 shows 99. A length of 0 shows 0 instead
  // of dividing by zero.
  return snwprintf(512, FormatOrKey(format, kCaretFormat), line, column, percent, lineCount);
}

std::wstring SelectionStatusText(const std::wstring& format, int line1, int column1, int line2, int column2) {
  return snwprintf(512, FormatOrKey(format, kSelectionFormat), line1, column1, line2, column2);
}
