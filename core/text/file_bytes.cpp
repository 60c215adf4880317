// A file's bytes from the zone's text: UTF-8 with the line ending and the loss check fused
// into one pass, other encodings through the line-ending and encoding conversions.
#include "core/text/file_bytes.hpp"
#include "core/text/encoding.hpp"
#include "core/text/line_endings.hpp"
#include <algorithm>

namespace {
char* PutUtf8(char* o, unsigned c) {
  if (c < 0x80) {
    *o++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *o++ = static_cast<char>(0xC0 | (c >> 6));
    *o++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *o++ = static_cast<char>(0xE0 | (c >> 12));
    *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *o++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *o++ = static_cast<char>(0xF0 | (c >> 18));
    *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *o++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return o;
}

// UTF-8 of text behind prefix, each CR LF written as single (when not 0). A surrogate without
// its partner has no UTF-8 form: it is written as U+FFFD, as the system's converter does, and
// *lost is set.
std::string Utf8FromCrLf(const std::wstring& text, wchar_t single, const std::string& prefix, bool* lost) {
  const size_t n = text.size();
  const wchar_t* p = text.data();
  // Most text is mostly ASCII: start at about its size and grow rarely.
  std::string out(prefix.size() + n + n / 4 + 16, '\0');
  out.replace(0, prefix.size(), prefix);
  size_t w = prefix.size();
  for (size_t r = 0; r < n;) {
    // Room for the longest characters of the next stretch.
    size_t stretch = n - r < 0x10000 ? n - r : 0x10000;
    if (out.size() - w < stretch * 3 + 4) out.resize(std::max(out.size() + out.size() / 2, w + stretch * 3 + 4));
    char* o = &out[w];
    const size_t stop = r + stretch;
    while (r < stop) {
      unsigned c = p[r++];
      if (c < 0x80) {
        if (c == L'\r' && single && r < n && p[r] == L'\n') {
          ++r;
          o = PutUtf8(o, single);
        } else {
          *o++ = static_cast<char>(c);
        }
      } else if (c < 0xD800 || c > 0xDFFF) {
        o = PutUtf8(o, c);
      } else if (c <= 0xDBFF && r < n && p[r] >= 0xDC00 && p[r] <= 0xDFFF) {
        o = PutUtf8(o, 0x10000 + ((c - 0xD800) << 10) + (p[r++] - 0xDC00));
      } else {
        *lost = true;
        o = PutUtf8(o, 0xFFFD);
      }
    }
    w = static_cast<size_t>(o - out.data());
  }
  out.resize(w);
  return out;
}
}  // namespace

std::string FileBytesFromCrLf(std::wstring& text, int lineEnding, int encoding, bool* ok, bool* lost) {
  *ok = true;
  *lost = false;
  if (encoding == ENC_UTF8) return Utf8FromCrLf(text, SingleLineBreak(lineEnding), std::string(), lost);
  if (encoding == ENC_UTF8_BOM) return Utf8FromCrLf(text, SingleLineBreak(lineEnding), "\xEF\xBB\xBF", lost);
  LineEndingsFromCrLf(text, lineEnding);
  return ConvertToEncoding(text, encoding, ok, lost);
}
