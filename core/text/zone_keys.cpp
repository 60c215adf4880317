/*
 * Works out what keys do to indented text without touching a window. A table maps key codes to
 * actions; the other functions compute the text to insert, the shifted lines or the number of
 * characters to delete, and leave applying the result to the caller. They keep no state between
 * calls.
 */
#include "core/text/zone_keys.hpp"
#include "core/text/caret_nav.hpp"
#include "core/text/text_utils.hpp"
#include <algorithm>

namespace {
struct KeyEntry {
  int code;
  ZoneKeyAction action;
};
// Codes are compared whole, so each key combination needs its own row. No code occurs twice, which
// leaves the order of the rows free.
const KeyEntry kKeyTable[] = {
    {0x24, ZK_HOME},
    {0x2E, ZK_DELETE},
    {KM_CTRL | 0x2E, ZK_WORD_DELETE},
    {KM_SHIFT | 0x2E, ZK_CUT},
    {KM_SHIFT | 0x2D, ZK_PASTE},
    {KM_CTRL | 0x2D, ZK_COPY},
    {KM_ALT | 0x08, ZK_UNDO},
    {KM_CTRL | 0x26, ZK_PARAGRAPH_UP},
    {KM_CTRL | 0x28, ZK_PARAGRAPH_DOWN},
    {KM_SHIFT | 0x24, ZK_SHIFT_HOME},
    {KM_CTRL | KM_SHIFT | 0x26, ZK_SELECT_PARAGRAPH_UP},
    {KM_CTRL | KM_SHIFT | 0x28, ZK_SELECT_PARAGRAPH_DOWN},
    {KM_ALT | 0x24, ZK_LINE_START},
    {KM_ALT | 0x25, ZK_BLOCK_START},
    {KM_ALT | 0x26, ZK_BLOCK_OPENING},
    {KM_ALT | 0x27, ZK_BLOCK_END},
    {KM_ALT | 0x28, ZK_BLOCK_CLOSING},
    {KM_ALT | KM_SHIFT | 0x25, ZK_SELECT_BLOCK_START},
    {KM_ALT | KM_SHIFT | 0x26, ZK_SELECT_BLOCK_OPENING},
    {KM_ALT | KM_SHIFT | 0x27, ZK_SELECT_BLOCK_END},
    {KM_ALT | KM_SHIFT | 0x28, ZK_SELECT_BLOCK_CLOSING},
};

bool IsJoiningSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }
}  // namespace

ZoneKeyAction ZoneKeyActionOf(int code) {
  for (const KeyEntry& entry : kKeyTable)
    if (entry.code == code) return entry.action;
  return ZK_DEFAULT;
}

std::wstring IndentUnit(int mode) { return mode <= 0 ? std::wstring(L"\t") : std::wstring(mode, L' '); }

std::wstring EnterText(const std::wstring& line, bool autoIndent, int levelChange, int mode, const std::wstring& tail) {
  std::wstring indent = autoIndent ? line.substr(0, LeadingIndentLength(line)) : std::wstring();
  if (levelChange < 0) {
    // A level is mode characters, or one for a tab: mode 4 with levelChange -2 cuts 8. The 64-bit
    // arithmetic keeps the negation and the product from overflowing; a cut longer than the
    // indentation leaves it empty.
    long long cut = static_cast<long long>(std::max(1, mode)) * -static_cast<long long>(levelChange);
    indent.resize(cut >= static_cast<long long>(indent.size()) ? 0 : indent.size() - static_cast<size_t>(cut));
  } else if (levelChange > 0) {
    std::wstring unit = IndentUnit(mode);
    for (int i = std::min(levelChange, 100); i > 0; --i) indent += unit;
  }
  return L"\r\n" + indent + tail;
}

std::wstring IndentLines(const std::wstring& lines, const std::wstring& unit, bool outdent) {
  std::wstring out;
  out.reserve(lines.size() + (outdent ? 0 : unit.size() * 8));
  size_t start = 0;
  for (;;) {
    size_t end = lines.find(L'\n', start);
    // next lies behind the LF, so each line is copied together with its break; a last line without
    // one runs to the end of the text.
    size_t next = end == std::wstring::npos ? lines.size() : end + 1;
    if (!outdent)
      out += unit;
    else if (!unit.empty() && lines.compare(start, unit.size(), unit) == 0 && start + unit.size() <= next)
      start += unit.size();
    out.append(lines, start, next - start);
    if (end == std::wstring::npos) break;
    start = next;
  }
  return out;
}

int JoiningDeleteLength(const std::wstring& ahead) {
  size_t limit = std::min<size_t>(ahead.size(), 100);
  size_t p = 0;
  while (p < limit && IsJoiningSpace(ahead[p])) ++p;
  // "\r\n    x" gives 6, joining x to the caret's line. "\r\n x" gives 2, so that its single space
  // still separates the words. Reaching limit means that no other character was found, and just
  // the line break goes.
  if (p <= 1 || p >= limit || (p == 3 && ahead[2] == L' ')) return 2;
  return static_cast<int>(p);
}

bool BackspaceInsideIndentation(const std::wstring& line, int column) {
  if (column <= 0 || column > static_cast<int>(line.size())) return false;
  wchar_t before = line[column - 1];
  if (before != L' ' && before != L'\t') return false;
  size_t lead = line.find_first_not_of(L" \t");
  int indentEnd = static_cast<int>(lead == std::wstring::npos ? line.size() : lead);
  // With four leading spaces, columns 1 to 3 give true; at column 4 the caret stands at the end of
  // the indentation and the result is false. A line of blanks counts as indentation up to its end.
  return column < indentEnd;
}
