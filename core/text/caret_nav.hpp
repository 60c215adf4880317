// Where the navigation keys take the caret: paragraphs, braces that end lines, indentation
// blocks. Plain functions over a text whose lines end with CR LF; offsets are character offsets.
#pragma once
#include "core/abi/api.hpp"
#include <string>

// A text read in place (the zone's buffer, or a string in tests).
struct TextView {
  const wchar_t* data;
  int length;
  wchar_t at(int i) const { return data[i]; }
};

// Tab, space and U+00A0: what Home, Tab, Enter and the block finders take for indentation.
inline bool IsIndentChar(wchar_t c) { return c == L'\t' || c == L' ' || c == 0x00A0; }
// The count of leading indentation characters of a line (its length when it holds nothing else).
TLM_API int LeadingIndentLength(const std::wstring& line);

// First non-blank character of the paragraph before pos (or of the one holding pos - 1).
TLM_API int PrevParagraph(const TextView& text, int pos);
// Start of the line of the first non-blank character after the next blank line; the end of the
// text when there is no blank line after pos.
TLM_API int NextParagraph(const TextView& text, int pos);
// The nearest "{" before pos that ends its line; 0 when there is none.
TLM_API int PrevBlockOpening(const TextView& text, int pos);
// Just after the nearest "}" after pos that ends its line; the end of the text when none.
TLM_API int NextBlockClosing(const TextView& text, int pos);
// Start of the first line of the indentation block holding pos; from the block's first
// non-blank character, the start of the block above.
TLM_API int GetIndentBlockStart(const TextView& text, int pos);
// End of the last line of the indentation block holding pos; from there, the end of the next
// block.
TLM_API int GetIndentBlockEnd(const TextView& text, int pos);

// The line holding offset: its first offset and the offset of its CR LF (or the text's end).
TLM_API void LineBounds(const TextView& text, int offset, int& start, int& end);

typedef int (*TextFinder)(const TextView& text, int pos);
