/*
 * Formats text into bounded buffers, replaces and looks up strings, reads the modifier keys, and
 * compares printf formats by the arguments they consume. FormatConversions reduces a format to a
 * list of argument kinds; FormatOrKey runs it on a translation and on its key, and lets the
 * translation through only when both lists are equal. The two formatters do not check a format
 * against its arguments, so a translated one has to pass FormatOrKey first.
 */
#include "core/text/text_utils.hpp"
#include <windows.h>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <vector>

std::string snsprintf(int limit, const std::string& format, ...) {
  if (limit <= 0) return std::string();
  std::vector<char> buffer(static_cast<size_t>(limit) + 1, '\0');
  va_list args;
  va_start(args, format);
  int n = vsnprintf(buffer.data(), static_cast<size_t>(limit), format.c_str(), args);
  va_end(args);
  if (n < 0) return std::string();
  // vsnprintf returns the length the whole text would need, not what it wrote: with limit 4,
  // "hello" gives n = 5 and "hel" is returned.
  return std::string(buffer.data(), n < limit ? static_cast<size_t>(n) : static_cast<size_t>(limit - 1));
}

std::wstring snwprintf(int limit, const std::wstring& format, ...) {
  if (limit <= 0) return std::wstring();
  std::vector<wchar_t> buffer(static_cast<size_t>(limit) + 1, L'\0');
  va_list args;
  va_start(args, format);
  // msvcrt's own formatter: the C99 one that libstdc++ selects reads a wide %s as narrow.
  // It gives -1 and no terminator when the text does not fit.
  int n = _vsnwprintf(buffer.data(), static_cast<size_t>(limit), format.c_str(), args);
  va_end(args);
  if (n >= 0 && n <= limit) return std::wstring(buffer.data(), static_cast<size_t>(n));
  // A text that did not fit is kept, cut to its first limit characters; wcsnlen bounds the scan
  // because no terminator may lie within them.
  return std::wstring(buffer.data(), wcsnlen(buffer.data(), static_cast<size_t>(limit)));
}

std::wstring str_replace(const std::wstring& text, const std::vector<std::pair<std::wstring, std::wstring>>& pairs) {
  std::wstring current = text;
  for (const auto& pair : pairs) {
    const std::wstring& search = pair.first;
    // find matches an empty text without moving forward, so the loop below would never end.
    if (search.empty()) continue;
    size_t at = current.find(search);
    if (at == std::wstring::npos) continue;
    std::wstring out;
    out.reserve(current.size());
    size_t from = 0;
    while (at != std::wstring::npos) {
      out.append(current, from, at - from);
      out += pair.second;
      // The search goes on behind the match in the old text, so a replacement that contains the
      // search text is not matched again: "a" to "aa" turns "aba" into "aabaa".
      from = at + search.size();
      at = current.find(search, from);
    }
    out.append(current, from, std::wstring::npos);
    current.swap(out);
  }
  return current;
}

int IndexOf(const std::string& value, int notFound, const std::vector<std::string>& list) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == value) return static_cast<int>(i);
  return notFound;
}

int GetKeyModifiers() {
  int mask = 0;
  // The high bit of GetKeyState means the key is down; the low bit is only its toggle state.
  if (GetKeyState(VK_CONTROL) & 0x8000) mask |= KM_CTRL;
  if (GetKeyState(VK_SHIFT) & 0x8000) mask |= KM_SHIFT;
  if (GetKeyState(VK_MENU) & 0x8000) mask |= KM_ALT;
  return mask;
}

bool FormatConversions(const std::wstring& format, std::vector<std::wstring>& conversions) {
  conversions.clear();
  const size_t n = format.size();
  auto isDigit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
  for (size_t i = 0; i < n; ++i) {
    if (format[i] != L'%') continue;
    // A lone percent sign at the end has no conversion letter, so the format is refused.
    if (++i >= n) return false;
    if (format[i] == L'%') continue;
    while (i < n && wcschr(L"-+ #0", format[i])) ++i;
    // Width: a star reads an int argument; positional arguments are not supported.
    if (i < n && format[i] == L'*') {
      conversions.push_back(L"*");
      ++i;
    } else {
      while (i < n && isDigit(format[i])) ++i;
      if (i < n && format[i] == L'$') return false;
    }
    if (i < n && format[i] == L'.') {
      ++i;
      if (i < n && format[i] == L'*') {
        conversions.push_back(L"*");
        ++i;
      } else {
        while (i < n && isDigit(format[i])) ++i;
      }
    }
    // Size prefix, reduced to what changes the argument's size or kind on this platform.
    bool wide = false, narrow = false, big = false;
    // Prefixes are consumed until another character appears, which is then taken as the conversion
    // letter; a format that ends before one is refused.
    for (;;) {
      if (i >= n) return false;
      wchar_t c = format[i];
      if (c == L'h') {
        narrow = true;
        ++i;
      } else if (c == L'l' || c == L'w') {
        if (c == L'l' && i + 1 < n && format[i + 1] == L'l') {
          big = true;
          i += 2;
        } else {
          wide = true;
          ++i;
        }
      } else if (c == L'L' || c == L'z' || c == L't') {
        ++i;
      } else if (c == L'j' || c == L'q') {
        big = true;
        ++i;
      } else if (c == L'I') {
        if (format.compare(i, 3, L"I64") == 0) {
          big = true;
          i += 3;
        } else if (format.compare(i, 3, L"I32") == 0) {
          i += 3;
        } else {
          ++i;
        }
      } else {
        break;
      }
    }
    wchar_t conv = format[i];
    if (wcschr(L"diouxX", conv)) {
      // Only 64-bit integers are set apart: long has the size of int on Windows, so %ld and %d
      // both give "d", while %lld and %I64d give "d64".
      conversions.push_back(big ? L"d64" : L"d");
    } else if (wcschr(L"cC", conv)) {
      // A character passed through "..." is promoted to int, so it is read like %d.
      conversions.push_back(L"d");
    } else if (wcschr(L"eEfFgGaA", conv)) {
      conversions.push_back(L"f");
    } else if (conv == L's') {
      conversions.push_back(narrow ? L"sn" : L"sw");
    } else if (conv == L'S') {
      conversions.push_back(wide ? L"sw" : L"sn");
    } else if (conv == L'p') {
      conversions.push_back(L"p");
    } else {
      // %n writes through its argument; anything else is not a conversion this code knows.
      return false;
    }
  }
  return true;
}

// Order counts: a translation with "%d %s" for the key "%s %d" is refused. The result refers to
// one of the two arguments, so it is valid only as long as that argument lives.
const std::wstring& FormatOrKey(const std::wstring& translated, const std::wstring& key) {
  std::vector<std::wstring> a, b;
  if (!FormatConversions(key, a) || !FormatConversions(translated, b) || a != b) return key;
  return translated;
}
