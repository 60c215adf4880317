// A file's bytes from the zone's text: UTF-8 with the line ending and the loss check fused
// into one pass, other encodings through the line-ending and encoding conversions.
#include "core/text/file_bytes.hpp"
#include "core/text/encoding.hpp"
#include "core/text/line_endings.hpp"
#include <emmintrin.h>
#include <algorithm>
#include <cstring>

namespace {
constexpr char kMark[] = "\xEF\xBB\xBF";
constexpr size_t kMarkSize = 3;

size_t Utf8Length(unsigned c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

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

// The character at p[r] and the units it takes: a CR LF is single (when not 0); a surrogate
// without its partner has no UTF-8 form and becomes U+FFFD, as with the system's converter,
// setting *lost.
unsigned NextCode(const wchar_t* p, size_t r, size_t n, wchar_t single, size_t* units, bool* lost) {
  unsigned c = p[r];
  *units = 1;
  if (c == L'\r') {
    if (single && r + 1 < n && p[r + 1] == L'\n') {
      *units = 2;
      return single;
    }
    return c;
  }
  if (c < 0xD800 || c > 0xDFFF) return c;
  if (c <= 0xDBFF && r + 1 < n && p[r + 1] >= 0xDC00 && p[r + 1] <= 0xDFFF) {
    *units = 2;
    return 0x10000 + ((c - 0xD800) << 10) + (p[r + 1] - 0xDC00);
  }
  *lost = true;
  return 0xFFFD;
}

struct Cursor {
  size_t read = 0, written = 0;
};

// Converts p[at.read..n) to out from at.written on, while room(units read, bytes written) says
// the next piece may be written; stops before the first that may not. ASCII units with no CR
// to convert go eight at a time, and the ASCII start of a run of eight goes at once.
template <typename Room>
void ConvertWhileRoom(const wchar_t* p, size_t n, wchar_t single, char* out, Cursor& at, Room room, bool* lost) {
  size_t r = at.read, w = at.written;
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80)), cr = _mm_set1_epi16(L'\r'),
                zero = _mm_setzero_si128();
  while (r < n) {
    if (r + 8 <= n) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + r));
      int other = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, high), zero)) ^ 0xFFFF;
      if (single) other |= _mm_movemask_epi8(_mm_cmpeq_epi16(v, cr));
      // The units before the first other one; all eight bytes are stored, the rest rewritten next.
      size_t ascii = other ? static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(other))) / 2 : 8;
      if (ascii > 0 && room(r + ascii, w + 8)) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + w), _mm_packus_epi16(v, v));
        r += ascii;
        w += ascii;
        if (ascii == 8) continue;
      }
    }
    size_t units = 1;
    unsigned code = NextCode(p, r, n, single, &units, lost);
    if (!room(r + units, w + Utf8Length(code))) break;
    w = static_cast<size_t>(PutUtf8(out + w, code) - out);
    r += units;
  }
  at = {r, w};
}

// Appends the UTF-8 of p[from..n) to out, growing it as needed.
void AppendUtf8(const wchar_t* p, size_t n, size_t from, wchar_t single, std::string& out, bool* lost) {
  Cursor at{from, out.size()};
  // Most text is mostly ASCII: start at about its size and grow rarely.
  out.resize(out.size() + (n - from) + (n - from) / 4 + 16);
  while (at.read < n) {
    if (at.written + 4 > out.size()) out.resize(out.size() + out.size() / 2 + 16);
    const size_t capacity = out.size();
    ConvertWhileRoom(
        p, n, single, &out[0], at, [capacity](size_t, size_t end) { return end <= capacity; }, lost);
  }
  out.resize(at.written);
}
}  // namespace

std::string FileBytesFromCrLf(std::wstring& text, int lineEnding, int encoding, bool* ok, bool* lost) {
  *ok = true;
  *lost = false;
  if (encoding == ENC_UTF8 || encoding == ENC_UTF8_BOM) {
    std::string out = encoding == ENC_UTF8_BOM ? std::string(kMark) : std::string();
    AppendUtf8(text.data(), text.size(), 0, SingleLineBreak(lineEnding), out, lost);
    return out;
  }
  LineEndingsFromCrLf(text, lineEnding);
  return ConvertToEncoding(text, encoding, ok, lost);
}

FileBytes Utf8FileBytes(WideBuffer text, int lineEnding, bool mark, bool* lost) {
  *lost = false;
  const wchar_t single = SingleLineBreak(lineEnding);
  wchar_t* p = text.data.get();
  const size_t n = text.length, capacity = (n + 1) * sizeof(wchar_t);
  if (!p) return FileBytes(mark ? std::string(kMark) : std::string());
  // Bytes written never pass the units already read: what is still to be read stays intact.
  char* out = reinterpret_cast<char*>(p);
  Cursor at;
  ConvertWhileRoom(
      p, n, single, out, at, [](size_t read, size_t end) { return end <= read * sizeof(wchar_t); }, lost);
  if (at.read == n && (!mark || at.written + kMarkSize <= capacity)) {
    if (mark) {
      std::memmove(out + kMarkSize, out, at.written);
      std::memcpy(out, kMark, kMarkSize);
      at.written += kMarkSize;
    }
    return FileBytes(std::move(text.data), at.written);
  }
  // The UTF-8 outgrows the text (mostly characters above U+07FF): the rest goes to memory of
  // its own.
  std::string bytes = mark ? std::string(kMark) : std::string();
  bytes.append(out, at.written);
  AppendUtf8(p, n, at.read, single, bytes, lost);
  return FileBytes(std::move(bytes));
}
