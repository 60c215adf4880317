/*
 * Checks the decisions behind editing keys in a text zone: which action a key code means, what
 * Enter inserts, how lines are indented or outdented, how much a joining Delete removes and when
 * Backspace stands inside the indentation. The functions are called with plain codes, strings and
 * positions, so no window is needed.
 */
#include "core/text/zone_keys.hpp"
#include <gtest/gtest.h>

namespace {
// A code is the virtual key in the low byte plus modifier bits above it. The whole code must
// match: Home alone is 0x24, but with Ctrl and Shift added it falls through to ZK_DEFAULT.
TEST(ZoneKeyActionOf, MatchesCodesExactly) {
  EXPECT_EQ(ZoneKeyActionOf(0x24), ZK_HOME);
  EXPECT_EQ(ZoneKeyActionOf(0x624), ZK_DEFAULT);  // Ctrl+Shift+Home
  EXPECT_EQ(ZoneKeyActionOf(0xC24), ZK_DEFAULT);  // Alt+Shift+Home
  EXPECT_EQ(ZoneKeyActionOf(0xA26), ZK_DEFAULT);  // Ctrl+Alt+Up
  EXPECT_EQ(ZoneKeyActionOf(0x826), ZK_BLOCK_OPENING);
  EXPECT_EQ(ZoneKeyActionOf(0xC28), ZK_SELECT_BLOCK_CLOSING);
  EXPECT_EQ(ZoneKeyActionOf(0x42D), ZK_PASTE);
  EXPECT_EQ(ZoneKeyActionOf(0x42E), ZK_CUT);
  EXPECT_EQ(ZoneKeyActionOf(0x22E), ZK_WORD_DELETE);
}

// levels is relative to the indentation copied from line, and mode 0 adds a tab per level while a
// positive mode adds that many spaces. Going below zero leaves just the break. The capped row asks
// for 1000 spaces and gets 100; in huge_negative, levels times mode would not fit a 32-bit int.
struct EnterCase {
  const char* name;
  std::wstring line;
  bool autoIndent;
  int levels;
  int mode;
  std::wstring tail;
  std::wstring expected;
};

class Enter : public testing::TestWithParam<EnterCase> {};

TEST_P(Enter, InsertsBreakAndIndentation) {
  const EnterCase& c = GetParam();
  EXPECT_EQ(EnterText(c.line, c.autoIndent, c.levels, c.mode, c.tail), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Enter,
                         testing::Values(EnterCase{"copies", L"    x", true, 0, 4, L"", L"\r\n    "},
                                         EnterCase{"one_more", L"    x", true, 1, 4, L"", L"\r\n        "},
                                         EnterCase{"one_less", L"    x", true, -1, 4, L"", L"\r\n"},
                                         EnterCase{"less_than_nothing", L"  x", true, -3, 4, L"", L"\r\n"},
                                         EnterCase{"off", L"    x", false, 0, 4, L"", L"\r\n"},
                                         EnterCase{"tabs_and_tail", L"\t\u00a0x", true, 1, 0, L"}", L"\r\n\t\u00a0\t}"},
                                         EnterCase{"capped", L"", true, 1000, 1, L"",
                                                   L"\r\n" + std::wstring(100, L' ')},
                                         EnterCase{"huge_negative", L"  x", true, -2147483647, 8, L"", L"\r\n"}),
                         [](const testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.name); });

// Indenting also fills empty lines. Outdenting removes the unit only where a line starts with all
// of it, so two spaces stay when the unit is four.
TEST(IndentLines, IndentsAndOutdentsEveryLine) {
  EXPECT_EQ(IndentLines(L"a\r\n\r\n  b", L"  ", false), L"  a\r\n  \r\n    b");
  EXPECT_EQ(IndentLines(L"    a\r\n  b\r\nc", L"    ", true), L"a\r\n  b\r\nc");
  EXPECT_EQ(IndentLines(L"\ta\r\n\t\tb", L"\t", true), L"a\r\n\tb");
}

TEST(JoiningDeleteLength, TakesTheNextIndentation) {
  EXPECT_EQ(JoiningDeleteLength(L"\r\n    b"), 6);
  EXPECT_EQ(JoiningDeleteLength(L"\r\n b"), 2);  // one space stays as the separator
  EXPECT_EQ(JoiningDeleteLength(L"\r\n\tb"), 3);
  EXPECT_EQ(JoiningDeleteLength(L"\r\nb"), 2);
  // Blank lines on the way are taken too: 2 for the first break, 2 spaces, two breaks of 2 each
  // and 2 more spaces make 10.
  EXPECT_EQ(JoiningDeleteLength(L"\r\n  \r\n\r\n  c"), 10);
  EXPECT_EQ(JoiningDeleteLength(L"\r\n   "), 2);  // nothing follows
  EXPECT_EQ(JoiningDeleteLength(L"\r\n" + std::wstring(98, L' ')), 2);
}

// True only while the caret has indentation on both sides. At its end, position 2 behind two tabs,
// or in blanks that follow other text, the answer is false.
TEST(BackspaceInsideIndentation, GuardsOnlyInsideTheIndentation) {
  EXPECT_TRUE(BackspaceInsideIndentation(L"\t\tx", 1));
  EXPECT_FALSE(BackspaceInsideIndentation(L"\t\tx", 2));
  EXPECT_FALSE(BackspaceInsideIndentation(L"a  b", 2));
  EXPECT_FALSE(BackspaceInsideIndentation(L"    ", 4));
  EXPECT_TRUE(BackspaceInsideIndentation(L"    ", 3));
  EXPECT_FALSE(BackspaceInsideIndentation(L"x", 1));
}
}  // namespace
