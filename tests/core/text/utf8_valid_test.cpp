// The strict UTF-8 check: where valid bytes end and how long their text is, in step with the
// system's strict decoder, for the minimal sequences that decide it.
#include "core/text/utf8_valid.hpp"
#include "core/text/encoding.hpp"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

namespace {
struct ValidCase {
  const char* name;
  std::string bytes;
  size_t valid, units;
};

class Utf8Valid : public testing::TestWithParam<ValidCase> {};

TEST_P(Utf8Valid, EndsAtTheFirstInvalidSequence) {
  const ValidCase& c = GetParam();
  size_t units = 99;
  EXPECT_EQ(Utf8ValidLength(c.bytes.data(), c.bytes.size(), &units), c.valid);
  EXPECT_EQ(units, c.units);
  // The decode agrees, and says where.
  bool ok = false;
  size_t invalidAt = 0;
  std::wstring text = Utf8BytesToText(c.bytes, 0, &ok, &invalidAt);
  EXPECT_EQ(ok, c.valid == c.bytes.size());
  if (ok) {
    EXPECT_EQ(text.size(), c.units);
  } else {
    EXPECT_EQ(invalidAt, c.valid);
  }
  // So does the system's strict decoder.
  int system = c.bytes.empty() ? 0
                               : MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, c.bytes.data(),
                                                     static_cast<int>(c.bytes.size()), nullptr, 0);
  EXPECT_EQ(system > 0 || c.bytes.empty(), c.valid == c.bytes.size());
}

std::string Many(const std::string& piece, int count) {
  std::string out;
  for (int i = 0; i < count; i++) out += piece;
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Valid,
    testing::Values(ValidCase{"empty", "", 0, 0}, ValidCase{"ascii", "abc", 3, 3},
                    ValidCase{"two_bytes", "\xC3\xA9", 2, 1}, ValidCase{"three_bytes", "\xE2\x82\xAC", 3, 1},
                    ValidCase{"four_bytes_two_units", "\xF0\x9F\x98\x80", 4, 2},
                    ValidCase{"highest", "\xF4\x8F\xBF\xBF", 4, 2}, ValidCase{"nul", std::string("a\0b", 3), 3, 3},
                    ValidCase{"overlong_two", "a\xC0\x80", 1, 1}, ValidCase{"overlong_c1", "\xC1\xBF", 0, 0},
                    ValidCase{"overlong_three", "\xE0\x80\xAF", 0, 0},
                    ValidCase{"overlong_four", "\xF0\x8F\xBF\xBF", 0, 0}, ValidCase{"surrogate", "x\xED\xA0\x80", 1, 1},
                    ValidCase{"beyond_10ffff", "\xF4\x90\x80\x80", 0, 0},
                    ValidCase{"lead_f5", "\xF5\x80\x80\x80", 0, 0}, ValidCase{"lone_continuation", "ab\x80", 2, 2},
                    ValidCase{"cut_at_end", "ab\xE2\x82", 2, 2}, ValidCase{"bad_continuation", "\xC3\x41", 0, 0},
                    ValidCase{"ff", "\xFF", 0, 0},
                    // Runs of ASCII go sixteen at a time: an invalid byte on either side of a block.
                    ValidCase{"after_a_block", std::string(16, 'a') + "\xFF", 16, 16},
                    ValidCase{"inside_a_block", std::string(20, 'a') + "\xFF" + std::string(20, 'a'), 20, 20},
                    ValidCase{"block_then_characters", std::string(17, 'a') + "\xC3\xA9\xE2\x82\xAC", 22, 19},
                    ValidCase{"late_after_accents", Many("\xC3\xA9", 40000) + "\xFF\r\n", 80000, 40000}),
    [](const testing::TestParamInfo<ValidCase>& info) { return std::string(info.param.name); });
}  // namespace
