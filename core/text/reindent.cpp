// Indentation rewrites of plain text: a paste adapted to its line, a text moved to another indentation mode.
#include "core/text/reindent.hpp"
#include <algorithm>
#include <vector>

namespace {
bool IsPasteIndentChar(wchar_t c) { return c <= 32 && c != L'\n' && c != L'\r'; }

// The line starts of text: its start and every offset after a line break, but not between CR
// and LF. The end of the text after a final break counts: the rest of the caret's line follows
// the paste there.
std::vector<size_t> LineStarts(const std::wstring& text) {
  std::vector<size_t> starts{0};
  for (size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    if (c == L'\n' || (c == L'\r' && (i + 1 >= text.size() || text[i + 1] != L'\n'))) starts.push_back(i + 1);
  }
  return starts;
}
}  // namespace

void ReindentPastedText(std::wstring& text, const std::wstring& indent) {
  std::vector<size_t> starts = LineStarts(text);
  // The prefix every line shares, character by character: lines indented with tabs and lines
  // indented with spaces share none. The empty rest after a final line break holds nothing to
  // indent and does not count.
  std::wstring common;
  bool first = true;
  for (size_t start : starts) {
    if (start == text.size() && start > 0) continue;
    size_t n = 0;
    while (start + n < text.size() && IsPasteIndentChar(text[start + n])) ++n;
    if (first) {
      common = text.substr(start, n);
      first = false;
    } else {
      size_t k = 0;
      while (k < common.size() && k < n && text[start + k] == common[k]) ++k;
      common.resize(k);
    }
    if (common.empty()) break;
  }
  std::wstring out;
  out.reserve(text.size() + starts.size() * (indent.size() + 1));
  for (size_t i = 0; i < starts.size(); ++i) {
    size_t start = starts[i];
    size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
    size_t bodyStart = start + common.size();
    if (text.compare(start, common.size(), common) != 0 || bodyStart > end) bodyStart = start;
    out += indent;
    // The body with its line break as CR LF.
    size_t bodyEnd = end;
    while (bodyEnd > bodyStart && (text[bodyEnd - 1] == L'\n' || text[bodyEnd - 1] == L'\r')) --bodyEnd;
    out.append(text, bodyStart, bodyEnd - bodyStart);
    if (bodyEnd < end) out += L"\r\n";
  }
  size_t lead = out.find_first_not_of(L" \t");
  out.erase(0, lead == std::wstring::npos ? out.size() : lead);
  text.swap(out);
}

std::wstring ReplaceIndentText(const std::wstring& text, int oldWidth, int newMode) {
  const int width = std::max(1, oldWidth);
  const std::wstring unit = newMode <= 0 ? std::wstring(L"\t") : std::wstring(newMode, L' ');
  std::wstring out;
  out.reserve(text.size());
  size_t start = 0;
  for (;;) {
    size_t end = text.find(L'\n', start);
    size_t lineEnd = end == std::wstring::npos ? text.size() : end;
    size_t w = 0;
    while (start + w < lineEnd && (text[start + w] == L' ' || text[start + w] == L'\t')) ++w;
    for (size_t level = w / width; level > 0; --level) out += unit;
    out.append(text, start + w, lineEnd - start - w);
    if (end == std::wstring::npos) break;
    out += L'\n';
    start = end + 1;
  }
  return out;
}
