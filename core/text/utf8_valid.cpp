// The strict UTF-8 check: runs of ASCII sixteen bytes at a time, each other character by the
// table of well-formed sequences.
#include "core/text/utf8_valid.hpp"
#include <emmintrin.h>

namespace {
bool Follows(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// The length of the well-formed sequence at p (lead byte at or above 0x80), or 0 when there is
// none: the second byte's range depends on the lead so that overlong forms, surrogates and
// values beyond U+10FFFF are refused.
size_t SequenceLength(const unsigned char* p, size_t left) {
  const unsigned char c = p[0];
  unsigned char low = 0x80, high = 0xBF;
  size_t length;
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (left < length || p[1] < low || p[1] > high) return 0;
  for (size_t i = 2; i < length; i++)
    if (!Follows(p[i])) return 0;
  return length;
}
}  // namespace

size_t Utf8ValidLength(const char* bytes, size_t n, size_t* units) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
  size_t i = 0, count = 0;
  while (i < n) {
    if (i + 16 <= n) {
      int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
      if (high == 0) {
        i += 16;
        count += 16;
        continue;
      }
      size_t ascii = static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(high)));
      i += ascii;
      count += ascii;
    }
    if (p[i] < 0x80) {
      i++;
      count++;
      continue;
    }
    size_t length = SequenceLength(p + i, n - i);
    if (length == 0) break;
    i += length;
    count += length == 4 ? 2 : 1;
  }
  if (units) *units = count;
  return i;
}
