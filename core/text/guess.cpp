// Guesses of a document's encoding, line ending and indentation.
#include "core/text/guess.hpp"
#include "core/text/encoding.hpp"

namespace {
const int kGuessLimit = 16384;

bool isContinuation(const unsigned char* bytes, int length, int at, int count) {
  if (at + count > length) return false;  // a sequence cut short by the end is invalid
  for (int i = 0; i < count; i++)
    if (bytes[at + i] < 0x80 || bytes[at + i] > 0xBF) return false;
  return true;
}

// What the guess decides at a byte that begins no UTF-8 character.
int NotUtf8(unsigned char c, int ansiCodePage, int oemCodePage) {
  if (c == 0xA4) return ENC_ISO8859_15;
  if (c >= 0x80 && c <= 0xA0 && c != 0x92) return oemCodePage;
  return ansiCodePage;
}
}  // namespace

int guessEncoding(const unsigned char* b, int length, int defaultEncoding, int ansiCodePage, int oemCodePage) {
  if (!b || length < 0) length = 0;
  // UTF-32 marks first: FF FE 00 00 would otherwise read as UTF-16 and be destroyed on save.
  if (length >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0) return ENC_UTF32LE_BOM;
  if (length >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF) return ENC_UTF32BE_BOM;
  if (length >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return ENC_UTF8_BOM;
  if (length >= 2 && b[0] == 0xFF && b[1] == 0xFE) return ENC_UTF16LE_BOM;
  if (length >= 2 && b[0] == 0xFE && b[1] == 0xFF) return ENC_UTF16BE_BOM;
  if (length > 5 && b[1] == 0 && b[3] == 0 && b[5] == 0) return ENC_UTF16LE;
  if (length == 0 || b[0] == 0) {
    if (length > 5 && b[2] == 0 && b[4] == 0) return ENC_UTF16BE;
    return defaultEncoding;
  }
  bool multiByte = false;
  int pos = 0;
  for (int chars = 0; pos < length && chars < kGuessLimit && b[pos] != 0; chars++) {
    unsigned char c = b[pos];
    int follow = 0;
    if (c < 0x80) {
      pos++;
      continue;
    }
    if (c <= 0xBF || c >= 0xF8) return NotUtf8(c, ansiCodePage, oemCodePage);
    if (c >= 0xF0)
      follow = 3;
    else if (c >= 0xE0)
      follow = 2;
    else
      follow = 1;  // 0xC0 to 0xDF
    if (!isContinuation(b, length, pos + 1, follow)) return ansiCodePage;
    multiByte = true;
    pos += 1 + follow;
  }
  return multiByte ? ENC_UTF8 : defaultEncoding;
}

int guessEncodingPastUtf8(const unsigned char* bytes, int length, int invalidAt, int ansiCodePage, int oemCodePage) {
  // A sequence the scan takes (an overlong form, a surrogate) is no UTF-8 either: the ANSI code page.
  if (!bytes || invalidAt < 0 || invalidAt >= length) return ansiCodePage;
  return NotUtf8(bytes[invalidAt], ansiCodePage, oemCodePage);
}

int guessLineEnding(const wchar_t* text, int length, int defaultLineEnding) {
  if (!text || length < 0) return defaultLineEnding;
  // The whole text counts: a separator early in it (U+2028 inside a JSON string) must not
  // make every CR LF of the file a separator on save.
  int first = -1;
  long long breaks = 0, separators = 0, records = 0;
  for (int k = 0; k < length; k++) {
    switch (text[k]) {
      case L'\n':
        if (first < 0) first = 1;
        breaks++;
        break;
      case L'\r':
        if (first < 0) first = k + 1 < length && text[k + 1] == L'\n' ? 0 : 2;
        if (k + 1 < length && text[k + 1] == L'\n') k++;
        breaks++;
        break;
      case 0x2028:
      case 0x2029: separators++; break;
      case 0x1E: records++; break;
      default: break;
    }
  }
  long long other = separators > records ? separators : records;
  if (other > breaks) return separators >= records ? 4 : 3;
  return first >= 0 ? first : defaultLineEnding;
}

int guessIndentationMode(const wchar_t* text, int length, int defaultMode) {
  if (!text || length <= 0) return defaultMode;
  for (int i = 0; i < length && i < kGuessLimit; i++) {
    if (text[i] != L'\n' || i + 1 >= length) continue;
    if (text[i + 1] == L'\t') return 0;
    if (text[i + 1] == L' ') {
      int count = 0;
      while (i + 1 + count < length && text[i + 1 + count] == L' ') count++;
      return count;
    }
  }
  return defaultMode;
}
