/*
 * The finders scan a TextView character by character from a caret offset and return a new offset,
 * keeping no state between calls. A line is found by its LF alone; a CR just before that LF
 * belongs to the break, so line ends land in front of it. The paragraph and brace finders walk the
 * characters directly, while the block finders build on the line helpers and compare the
 * indentation of neighbouring lines.
 */
#include "core/text/caret_nav.hpp"
#include <algorithm>

namespace {
// Takes in control characters, CR and LF included, but not U+00A0, which IsIndentChar does accept.
bool IsBlank(wchar_t c) { return c <= 32; }

int LineStartOf(const TextView& t, int pos) {
  // Clamped before any read. In "ab\r\ncd", offset 5 walks back to 4, just after the LF.
  pos = std::max(0, std::min(pos, t.length));
  while (pos > 0 && t.at(pos - 1) != L'\n') --pos;
  return pos;
}

// The offset of the line's break (its CR LF), or the text's end.
int LineEndOf(const TextView& t, int start) {
  int i = start;
  while (i < t.length && t.at(i) != L'\n') ++i;
  // i > start keeps the look back inside this line, and off index -1 when the text begins with LF.
  if (i > start && t.at(i - 1) == L'\r') --i;
  return i;
}

// The start of the line after the one starting at start; -1 on the last line.
int NextLineStart(const TextView& t, int start) {
  int i = start;
  while (i < t.length && t.at(i) != L'\n') ++i;
  return i < t.length ? i + 1 : -1;
}

int IndentLengthAt(const TextView& t, int start) {
  int i = start;
  while (i < t.length && IsIndentChar(t.at(i))) ++i;
  return i - start;
}

// Whether the line at start begins with the indentation found at [indentStart, + length).
bool BeginsWith(const TextView& t, int start, int indentStart, int length) {
  // Only the text's end needs a test: on a shorter line the CR or LF differs from the indentation
  // and ends the comparison.
  if (start + length > t.length) return false;
  for (int k = 0; k < length; ++k)
    if (t.at(start + k) != t.at(indentStart + k)) return false;
  return true;
}
}  // namespace

void LineBounds(const TextView& t, int offset, int& start, int& end) {
  start = LineStartOf(t, offset);
  end = LineEndOf(t, start);
}

int LeadingIndentLength(const std::wstring& line) {
  int n = 0;
  while (n < static_cast<int>(line.size()) && IsIndentChar(line[n])) ++n;
  return n;
}

int PrevParagraph(const TextView& t, int pos) {
  if (pos <= 0) return pos;
  int i = std::min(pos, t.length) - 1;
  while (i >= 0 && IsBlank(t.at(i))) --i;
  if (i < 0) return pos;
  int first = i;
  // Set while only blanks have followed an LF, so a second LF means a blank line. From the end of
  // "a\r\n\r\nb\r\nc", first moves from 8 to 5 and the scan stops at offset 2.
  bool mark = false;
  for (int j = i; j >= 0; --j) {
    wchar_t c = t.at(j);
    if (c == L'\n') {
      if (mark) break;
      mark = true;
    } else if (!IsBlank(c)) {
      first = j;
      mark = false;
    }
  }
  return first;
}

int NextParagraph(const TextView& t, int pos) {
  if (pos >= t.length) return pos;
  if (pos < 0) pos = 0;
  bool mark = false;
  int found = -1;
  for (int j = pos; j < t.length; ++j) {
    wchar_t c = t.at(j);
    if (c == L'\n') {
      if (mark) {
        found = j;
        break;
      }
      mark = true;
    } else if (!IsBlank(c)) {
      mark = false;
    }
  }
  if (found < 0) return t.length;
  // Follows the latest line start, so the result keeps the indentation: "a\r\n\r\n  b" gives 5,
  // not 7.
  int last = found + 1;
  for (int j = found + 1; j < t.length; ++j) {
    wchar_t c = t.at(j);
    if (c == L'\n')
      last = j + 1;
    else if (!IsBlank(c))
      return last;
  }
  return t.length;
}

static bool EndsLine(const TextView& t, int k) {
  return k + 1 < t.length && (t.at(k + 1) == L'\r' || t.at(k + 1) == L'\n');
}

int PrevBlockOpening(const TextView& t, int pos) {
  for (int k = std::min(pos, t.length) - 1; k >= 0; --k)
    if (t.at(k) == L'{' && EndsLine(t, k)) return k;
  return 0;
}

int NextBlockClosing(const TextView& t, int pos) {
  int from = std::max(0, pos + 1);
  for (int k = from; k < t.length; ++k)
    if (t.at(k) == L'}' && EndsLine(t, k)) return k + 1;
  return std::max(t.length, from);
}

// A loop rather than a call per block: long runs of blank lines must not exhaust the stack.
int GetIndentBlockStart(const TextView& t, int pos) {
  for (;;) {
    int start = LineStartOf(t, pos);
    int indent = IndentLengthAt(t, start);
    // Stays 0 for an unindented line, since every line begins with an empty indentation.
    int top = 0;
    if (indent > 0) {
      top = start;
      while (top > 0) {
        int above = LineStartOf(t, top - 1);
        if (!BeginsWith(t, above, start, indent)) break;
        top = above;
      }
    }
    int topIndentEnd = top + IndentLengthAt(t, top);
    // top - 2 is the end of the line above, before its CR LF. pos shrinks each round, which ends
    // the loop.
    if (pos >= top && pos <= topIndentEnd && top > 2 && top - 2 < pos) {
      pos = top - 2;
      continue;
    }
    return top;
  }
}

int GetIndentBlockEnd(const TextView& t, int pos) {
  for (;;) {
    int start = LineStartOf(t, pos);
    int indent = IndentLengthAt(t, start);
    int bottom = start;
    for (int next = NextLineStart(t, bottom); next >= 0 && BeginsWith(t, next, start, indent);
         next = NextLineStart(t, bottom))
      bottom = next;
    int end = LineEndOf(t, bottom);
    if (end == pos) {
      if (pos < t.length - 2) {
        pos += 2;
        continue;
      }
      return pos;
    }
    return end;
  }
}
