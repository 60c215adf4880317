/*
 * Checks the number-aware string comparison over a table of pairs, reducing each result to its
 * sign because the table fixes just the order of two strings, not the size of the difference.
 */
#include "core/text/strings.hpp"
#include <gtest/gtest.h>

namespace {
// Each comparison yields 0 or 1, so -7 gives 0 - 1 = -1.
int sign(int v) { return (v > 0) - (v < 0); }

TEST(NaturalCompare, OrdersNumbersByValue) {
  struct Case {
    const wchar_t *left, *right;
    int expected;
  } cases[] = {
      {L"a2", L"a10", -1},
      {L"a10", L"a2", 1},
      {L"a", L"a1", -1},
      {L"x0x10", L"x9", 1},
      {L"same", L"same", 0},
      {L"", L"", 0},
      {L"", L"a", -1},
      {L"a", L"", 1},
      {L"1a", L"aa", -1},
      {L"b", L"a", 1},
      {L"cp 850", L"cp 1252", -1},
      {L"n4000000000", L"n1", 1},
      {L"n1", L"n4000000000", -1},  // far apart: the sign still holds
      {L"010", L"9", -1},           // octal 8 against 9
  };
  for (const auto& c : cases)
    EXPECT_EQ(sign(naturalCompare(c.left, c.right)), c.expected)
        << std::string(c.left, c.left + wcslen(c.left)) << " vs " << std::string(c.right, c.right + wcslen(c.right));
}
}  // namespace
