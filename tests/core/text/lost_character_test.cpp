// The first character an encoding cannot hold, with its line and column, as the save question
// names it.
#include "core/text/lost_character.hpp"
#include "core/text/strings.hpp"
#include <gtest/gtest.h>

TEST(LostCharacter, FirstOneWithItsLineAndColumn) {
  struct Case {
    const char* name;
    std::wstring text;
    int encoding;
    bool found;
    unsigned long code;
    int line, column;
  };
  // One short of 4096, so the two units of the pair appended below fall at offsets 4095 and 4096,
  // on either side of that boundary.
  const std::wstring block(4095, L'a');
  const Case cases[] = {
      {"not in 1252", L"abc\u0151", 1252, true, 0x151, 1, 4},
      {"third line", L"ab\r\ncd\r\n\u0101x\u0151", 1252, true, 0x101, 3, 1},
      {"a look-alike is lost too", L"\u0100", 1252, true, 0x100, 1, 1},
      {"all held", L"caf\u00e9\r\n\u20ac", 1252, false, 0, 0, 0},
      {"a pair", L"x\r\nx\U0001F600", 1252, true, 0x1F600, 2, 2},
      {"far into the text", std::wstring(5000, L'a') + L"\u0151", 1252, true, 0x151, 1, 5001},
      {"a pair across a block", block + L"\U0001F600", 1252, true, 0x1F600, 1, 4096},
      {"OEM", L"\u00e9\u20ac", 437, true, 0x20AC, 1, 2},
      {"lone surrogate in UTF-8", std::wstring(L"a") + wchar_t(0xD800) + L"b", 65001, true, 0xD800, 1, 2},
      {"a pair in UTF-8", L"a\U0001F600", 65002, false, 0, 0, 0},
      {"UTF-16 holds all", std::wstring(L"\u0151") + wchar_t(0xDC00), 1200, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LostCharacter lost = FirstLostCharacter(c.text, c.encoding);
    EXPECT_EQ(c.found, lost.found);
    // With nothing lost, only found is checked; the zeros in the table are placeholders.
    if (!c.found) continue;
    EXPECT_EQ(c.code, lost.code);
    EXPECT_EQ(c.line, lost.line);
    EXPECT_EQ(c.column, lost.column);
  }
}
