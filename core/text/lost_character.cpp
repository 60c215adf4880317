// The search for the first character an encoding cannot hold. Used when a save has found that
// one is lost, so it may read the text again.
#include "core/text/lost_character.hpp"
#include "core/text/encoding.hpp"
#include "core/text/strings.hpp"
#include <windows.h>
#include <algorithm>

namespace {
bool IsHigh(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The units of the character at i: two for a surrogate pair, else one.
size_t UnitsAt(const std::wstring& text, size_t i) {
  return IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1]) ? 2 : 1;
}

bool CodePageLoses(int codePage, const wchar_t* units, size_t count) {
  BOOL usedDefault = FALSE;
  int need = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, units, static_cast<int>(count), nullptr, 0, nullptr,
                                 &usedDefault);
  return need <= 0 || usedDefault;
}

// In blocks, then character by character in the first block that loses one.
size_t FirstLostInCodePage(const std::wstring& text, int codePage) {
  const size_t kBlock = 4096;
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.size(), start + kBlock);
    if (end < text.size() && IsHigh(text[end - 1])) end++;  // a pair stays whole
    if (CodePageLoses(codePage, text.data() + start, end - start)) {
      for (size_t i = start; i < end; i += UnitsAt(text, i))
        if (CodePageLoses(codePage, text.data() + i, UnitsAt(text, i))) return i;
    }
    start = end;
  }
  return std::wstring::npos;
}

size_t FirstLost(const std::wstring& text, int encoding) {
  switch (encoding) {
    case ENC_UTF8:
    case ENC_UTF8_BOM: {
      size_t at = FirstLoneSurrogate(text.data(), text.size());
      return at < text.size() ? at : std::wstring::npos;
    }
    case ENC_UTF16LE:
    case ENC_UTF16BE:
    case ENC_UTF16LE_BOM:
    case ENC_UTF16BE_BOM:
    case ENC_UTF32LE:
    case ENC_UTF32BE:
    case ENC_UTF32LE_BOM:
    case ENC_UTF32BE_BOM: return std::wstring::npos;
  }
  if (IsCodecEncoding(encoding) || !CodePageReportsLoss(encoding)) return std::wstring::npos;
  return FirstLostInCodePage(text, encoding);
}
}  // namespace

LostCharacter FirstLostCharacter(const std::wstring& text, int encoding) {
  LostCharacter lost;
  size_t at = FirstLost(text, encoding);
  if (at == std::wstring::npos) return lost;
  lost.found = true;
  lost.units = text.substr(at, UnitsAt(text, at));
  lost.code = static_cast<unsigned short>(text[at]);
  if (UnitsAt(text, at) == 2)
    lost.code = 0x10000 + ((lost.code - 0xD800) << 10) + (static_cast<unsigned short>(text[at + 1]) - 0xDC00);
  size_t newline = at == 0 ? std::wstring::npos : text.rfind(L'\n', at - 1);
  size_t lineStart = newline == std::wstring::npos ? 0 : newline + 1;
  lost.line =
      1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(lineStart), L'\n'));
  lost.column = 1 + static_cast<int>(at - lineStart);
  return lost;
}
