// String helpers shared by the library and the program (compiled into both).
#pragma once
#include <windows.h>
#include <cassert>
#include <cwchar>
#include <string>
#include <vector>

// Where text first holds a UTF-16 surrogate without its partner (no Unicode form holds one),
// or length when it holds none.
inline size_t FirstLoneSurrogate(const wchar_t* text, size_t length) {
  for (size_t i = 0; i < length; i++) {
    wchar_t c = text[i];
    if (c < 0xD800 || c > 0xDFFF) continue;
    if (c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      i++;
      continue;
    }
    return i;
  }
  return length;
}

inline bool HasLoneSurrogate(const wchar_t* text, size_t length) { return FirstLoneSurrogate(text, length) < length; }

// Whether WideCharToMultiByte can tell about characters it replaces in this code page.
inline bool CodePageReportsLoss(int codePage) {
  if (codePage == CP_UTF7 || codePage == 42 || codePage == 54936 || codePage == 65000) return false;
  return !(codePage >= 50220 && codePage <= 50229) && !(codePage >= 57002 && codePage <= 57011) && codePage != 52936;
}

// Text from character fromChar to the end, converted to codePage, behind reservedBytes zero
// bytes that the caller overwrites (a byte-order mark). *ok says whether the system converted:
// a failure leaves the reserved bytes alone, which must not pass for a converted empty text.
// *lost (when given) tells whether a character could not be written and became another one
// ('?', U+FFFD); the code page's nearest look-alikes are not used then, as they are lost too.
inline std::string WideToCodePage(const std::wstring& text, int codePage, int fromChar = 0, int reservedBytes = 0,
                                  bool* ok = nullptr, bool* lost = nullptr) {
  std::string out(reservedBytes, '\0');
  if (ok) *ok = true;
  if (lost) *lost = false;
  if (fromChar < 0) fromChar = 0;
  if (static_cast<size_t>(fromChar) >= text.size()) return out;
  const wchar_t* src = text.data() + fromChar;
  int srcLen = static_cast<int>(text.size() - fromChar);
  DWORD flags = 0;
  BOOL usedDefault = FALSE;
  BOOL* usedDefaultOut = nullptr;
  if (lost && codePage == CP_UTF8) {
    // Written as U+FFFD, and said.
    *lost = HasLoneSurrogate(src, static_cast<size_t>(srcLen));
  } else if (lost && CodePageReportsLoss(codePage)) {
    flags = WC_NO_BEST_FIT_CHARS;
    usedDefaultOut = &usedDefault;
  }
  int need = WideCharToMultiByte(codePage, flags, src, srcLen, nullptr, 0, nullptr, usedDefaultOut);
  if (need <= 0) {
    if (ok) *ok = false;
    return out;
  }
  out.resize(reservedBytes + static_cast<size_t>(need));
  int got = WideCharToMultiByte(codePage, flags, src, srcLen, &out[reservedBytes], need, nullptr, usedDefaultOut);
  if (got <= 0) {
    if (ok) *ok = false;
    got = 0;
  }
  if (usedDefault) *lost = true;
  out.resize(reservedBytes + static_cast<size_t>(got));
  return out;
}

// Mirror of WideToCodePage: reservedChars zero characters, then the bytes from fromByte decoded.
// flags MB_ERR_INVALID_CHARS makes a byte sequence that is no character a failure instead of
// a U+FFFD.
inline std::wstring CodePageToWide(const std::string& bytes, int codePage, int fromByte = 0, int reservedChars = 0,
                                   bool* ok = nullptr, DWORD flags = 0) {
  std::wstring out(reservedChars, L'\0');
  if (ok) *ok = true;
  if (fromByte < 0) fromByte = 0;
  if (static_cast<size_t>(fromByte) >= bytes.size()) return out;
  const char* src = bytes.data() + fromByte;
  int srcLen = static_cast<int>(bytes.size() - fromByte);
  int need = MultiByteToWideChar(codePage, flags, src, srcLen, nullptr, 0);
  if (need <= 0) {
    if (ok) *ok = false;
    return out;
  }
  out.resize(reservedChars + static_cast<size_t>(need));
  int got = MultiByteToWideChar(codePage, flags, src, srcLen, &out[reservedChars], need);
  if (got <= 0) {
    if (ok) *ok = false;
    got = 0;
  }
  out.resize(reservedChars + static_cast<size_t>(got));
  return out;
}

// A NUL-terminated UTF-8 string as wide text; a null pointer reads as "".
inline std::wstring Utf8ToWide(const char* text) {
  if (!text || !*text) return std::wstring();
  return CodePageToWide(std::string(text), CP_UTF8);
}

inline std::string WideToUtf8(const std::wstring& text) { return WideToCodePage(text, CP_UTF8); }

// Orders texts with numbers in them as people expect: "a2" before "a10". Numbers are read with
// base detection (0x.. hexadecimal, 0.. octal); a digit orders before any other character.
inline int naturalCompare(const wchar_t* L, const wchar_t* R) {
  assert(L);
  assert(R);
  auto isDigit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
  bool numberMode = false;
  while (*L) {
    if (!*R) return 1;
    if (!numberMode) {
      bool ld = isDigit(*L), rd = isDigit(*R);
      if (ld && rd) {
        numberMode = true;
        continue;
      }
      if (ld) return -1;
      if (rd) return 1;
      if (*L != *R) return static_cast<int>(static_cast<unsigned short>(*L)) - static_cast<unsigned short>(*R);
      L++;
      R++;
    } else {
      wchar_t* lEnd = nullptr;
      wchar_t* rEnd = nullptr;
      unsigned long lv = wcstoul(L, &lEnd, 0);
      unsigned long rv = wcstoul(R, &rEnd, 0);
      // Compare rather than subtract: the unsigned difference can have the wrong sign as int.
      if (lv != rv) return lv < rv ? -1 : 1;
      L = lEnd;
      R = rEnd;
      numberMode = false;
    }
  }
  return *R ? -1 : 0;
}

// The parts of text between any of the delimiter characters. merge: a run of delimiters counts
// as one. An empty text gives one empty part; a delimiter at either end gives an empty part there.
template <class S>
inline std::vector<S> splitAnyOf(const S& text, const S& delimiters, bool merge) {
  std::vector<S> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find_first_of(delimiters, start);
    if (at == S::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
    if (merge) {
      size_t next = text.find_first_not_of(delimiters, start);
      start = next == S::npos ? text.size() : next;
    }
  }
}

inline std::vector<std::string> splitAny(const std::string& text, const std::string& delimiters, bool merge) {
  return splitAnyOf(text, delimiters, merge);
}

inline std::vector<std::wstring> splitAny(const std::wstring& text, const std::wstring& delimiters, bool merge) {
  return splitAnyOf(text, delimiters, merge);
}
