// The check of a go-to-line entry.
#include "core/text/line_entry.hpp"
#include <cwchar>
#include <cwctype>

bool IsLineNumberEntry(const std::wstring& entry) {
  size_t first = entry.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return false;
  std::wstring body = entry.substr(first, entry.find_last_not_of(L" \t") - first + 1);
  size_t digit = (body[0] == L'+' || body[0] == L'-') ? 1 : 0;
  // Digit required right after the one sign, since wcstoll would skip blanks or take a second sign
  // itself: "+-3" and "- 3" stop here.
  if (digit >= body.size() || !std::iswdigit(body[digit])) return false;
  wchar_t* end = nullptr;
  std::wcstoll(body.c_str() + digit, &end, 0);
  // "08" is octal, so reading stops at the 8 and the entry is refused.
  return end && *end == L'\0';
}
