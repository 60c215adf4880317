/*
 * Checks two indentation functions against tables of cases, each row running as its own test.
 * ReindentPastedText rewrites its argument in place, so that test works on a copy of the
 * parameter, while ReplaceIndentText returns a new string that is compared directly.
 */
#include "core/text/reindent.hpp"
#include <gtest/gtest.h>

namespace {
// The first line loses all its indentation; later lines lose only what the lines share, then get
// indent in front. In empty_line_inside the inner empty line shares nothing, so b keeps its four
// spaces and ends up with 2 + 4 = 6.
struct PasteCase {
  const char* name;
  std::wstring text;
  std::wstring indent;
  std::wstring expected;
};

class ReindentPaste : public testing::TestWithParam<PasteCase> {};

TEST_P(ReindentPaste, AdaptsTheText) {
  std::wstring text = GetParam().text;
  ReindentPastedText(text, GetParam().indent);
  EXPECT_EQ(text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReindentPaste,
    testing::Values(PasteCase{"first_unindented", L"a\r\n    b\r\n    c", L"        ",
                              L"a\r\n            b\r\n            c"},
                    PasteCase{"common_four_eight", L"    a\r\n        b", L"\t", L"a\r\n\t    b"},
                    PasteCase{"lf_and_cr_ends", L"a\nb\rc", L"", L"a\r\nb\r\nc"},
                    PasteCase{"single_line", L"   foo", L"    ", L"foo"},
                    // Lines indented differently share only what they have in common.
                    PasteCase{"tabs_and_spaces", L"\tx\r\n    y", L"  ", L"x\r\n      y"},
                    PasteCase{"shared_prefix_only", L"  \tx\r\n    y", L"\t", L"x\r\n\t  y"},
                    // Whole lines with their final break: the caret's line goes on at the indentation.
                    PasteCase{"whole_lines", L"    a\r\n    b\r\n", L"        ", L"a\r\n        b\r\n        "},
                    PasteCase{"empty_line_inside", L"    a\r\n\r\n    b", L"  ", L"a\r\n  \r\n      b"}),
    [](const testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

// oldWidth is the number of spaces that make one level, and a tab counts as one level. newMode 0
// writes a tab per level, a positive value that many spaces. Only whole levels survive: six spaces
// at width 4 become one tab, and the two left over are dropped.
struct IndentCase {
  const char* name;
  std::wstring text;
  int oldWidth;
  int newMode;
  std::wstring expected;
};

class ReplaceIndent : public testing::TestWithParam<IndentCase> {};

TEST_P(ReplaceIndent, RewritesLevels) {
  const IndentCase& c = GetParam();
  EXPECT_EQ(ReplaceIndentText(c.text, c.oldWidth, c.newMode), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ReplaceIndent,
                         testing::Values(IndentCase{"spaces_to_tabs", L"        a\r\n      b\r\nc", 4, 0,
                                                    L"\t\ta\r\n\tb\r\nc"},
                                         IndentCase{"tabs_to_two", L"\t\tx\r\n\ty", 0, 2, L"    x\r\n  y"},
                                         IndentCase{"blank_line_whole_levels", L"      \r\nz", 4, 4, L"    \r\nz"},
                                         IndentCase{"mixed_count_alike", L"\t  x", 1, 1, L"   x"},
                                         IndentCase{"final_break_kept", L"  a\r\n", 2, 4, L"    a\r\n"}),
                         [](const testing::TestParamInfo<IndentCase>& info) { return std::string(info.param.name); });
}  // namespace
