/*
 * Tests the regular expression wrappers for searching, replacing and checking patterns, and the
 * helpers that expand caret escapes and split a line and column off a path. Most checks are table
 * rows run through a parameterized suite, with one row often exercising two calls, such as a
 * search in both directions or both forms of the replacement. Patterns that are malformed or too
 * costly to match are expected to read as no match and unchanged text, so callers of search and
 * replace need not handle an exception for them.
 */
#include "core/text/regex.hpp"
#include <boost/regex.hpp>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
// Start and end offsets with the end exclusive: "b" found first in "abcb" is {1, 2}.
typedef std::pair<int, int> Span;
const Span kNone(-1, -1);
std::string Name(const char* n) { return n; }

// One position serves both directions: forward is the match sought from it onward, backward the
// one sought before it.
struct SearchCase {
  const char* name;
  std::wstring text;
  std::wstring pattern;
  int position;
  bool icase;
  bool literal;
  Span forward;   // preg_search
  Span backward;  // preg_rsearch
};

class PregSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(PregSearch, FindsForwardAndBackward) {
  const SearchCase& c = GetParam();
  EXPECT_EQ(preg_search(c.text, c.pattern, c.position, c.icase, c.literal), c.forward);
  EXPECT_EQ(preg_rsearch(c.text, c.pattern, c.position, c.icase, c.literal), c.backward);
}

// Backward takes the last match that starts before the position and accepts it only if it also
// ends by then. For "ab" in "abab" from 3, that match is {2, 4}, which reaches past 3, so the
// result is kNone and the earlier {0, 2} is not used; from 4 it is {2, 4}. Forward still sees the
// text before the position: \bb from 1 in "ab" fails because an "a" stands before the b. A
// position beyond the text finds nothing forward but can still find a match backward.
INSTANTIATE_TEST_SUITE_P(
    Table, PregSearch,
    testing::Values(SearchCase{"from_0", L"abcb", L"b", 0, false, false, {1, 2}, kNone},
                    SearchCase{"from_1", L"abcb", L"b", 1, false, false, {1, 2}, kNone},
                    SearchCase{"from_2", L"abcb", L"b", 2, false, false, {3, 4}, {1, 2}},
                    SearchCase{"from_3", L"abcb", L"b", 3, false, false, {3, 4}, {1, 2}},
                    SearchCase{"from_end", L"abcb", L"b", 4, false, false, kNone, {3, 4}},
                    SearchCase{"line_start_after_lf", L"a\nb", L"^b", 2, false, false, {2, 3}, kNone},
                    SearchCase{"word_boundary_sees_before", L"ab", L"\\bb", 1, false, false, kNone, kNone},
                    SearchCase{"dot_matches_newline", L"a\nb", L"a.b", 0, false, false, {0, 3}, kNone},
                    SearchCase{"icase", L"xABx", L"ab", 0, true, false, {1, 3}, kNone},
                    SearchCase{"case_counts", L"xABx", L"ab", 0, false, false, kNone, kNone},
                    SearchCase{"literal_caret_tab", L"xa\tb", L"a^tb", 0, false, true, {1, 4}, kNone},
                    SearchCase{"literal_specials", L"a(b)*", L"(b)*", 0, false, true, {1, 5}, kNone},
                    SearchCase{"literal_icase", L"A.B", L"a.b", 0, true, true, {0, 3}, kNone},
                    SearchCase{"bad_pattern", L"a(b", L"a(b", 0, false, false, kNone, kNone},
                    SearchCase{"position_beyond_text", L"ab", L"b", 3, false, false, kNone, {1, 2}},
                    SearchCase{"negative_position", L"ab", L"b", -1, false, false, kNone, kNone},
                    SearchCase{"last_match_reaches_past", L"aaa", L"a+", 2, false, false, {2, 3}, kNone},
                    SearchCase{"earlier_match_not_used", L"abab", L"ab", 3, false, false, kNone, kNone},
                    SearchCase{"match_ends_at_position", L"abab", L"ab", 4, false, false, kNone, {2, 4}},
                    SearchCase{"empty_matches", L"ab", L"x*", 1, false, false, {1, 1}, {0, 0}}),
    [](const testing::TestParamInfo<SearchCase>& info) { return Name(info.param.name); });

struct ReplaceCase {
  const char* name;
  std::wstring text;
  std::wstring pattern;
  std::wstring replacement;
  bool icase;
  bool literal;
  std::wstring result;
  int count;  // matches replaced
};

class PregReplace : public testing::TestWithParam<ReplaceCase> {};

TEST_P(PregReplace, ReplacesEveryMatchAndCountsThem) {
  const ReplaceCase& c = GetParam();
  EXPECT_EQ(preg_replace(c.text, c.pattern, c.replacement, c.icase, c.literal), c.result);
  // Starts at -1 so that a call that leaves the count unset fails, even in the rows that expect 0.
  int count = -1;
  EXPECT_EQ(preg_replace(c.text, c.pattern, c.replacement, c.icase, c.literal, count), c.result);
  EXPECT_EQ(count, c.count);
}

// Literal mode takes $1 in the replacement as plain characters but expands ^n; regex mode does the
// reverse. Empty matches count too: x* in "ab" matches before a, before b and at the end, giving
// "-a-b-" and 3. The count is of matches, not of changes, so replacing a with a in "aXa" still
// gives 2.
INSTANTIATE_TEST_SUITE_P(
    Table, PregReplace,
    testing::Values(ReplaceCase{"groups", L"abab", L"(a)(b)", L"$2$1", false, false, L"baba", 2},
                    ReplaceCase{"whole_match", L"x1y22", L"\\d+", L"<$&>", false, false, L"x<1>y<22>", 2},
                    ReplaceCase{"literal_pattern_not_found", L"abab", L"(a)(b)", L"$2$1", false, true, L"abab", 0},
                    ReplaceCase{"literal_replacement_verbatim", L"abab", L"a", L"$1", false, true, L"$1b$1b", 2},
                    ReplaceCase{"literal_caret_escapes", L"a\tb", L"^t", L"^n", false, true, L"a\nb", 1},
                    ReplaceCase{"regex_no_caret_escapes", L"a^tb", L"\\^t", L"^n", false, false, L"a^nb", 1},
                    ReplaceCase{"icase", L"Aa", L"a", L"b", true, false, L"bb", 2},
                    ReplaceCase{"bad_pattern_unchanged", L"a[b", L"[b", L"x", false, false, L"a[b", 0},
                    ReplaceCase{"lines", L"a\r\nb", L"^", L"> ", false, false, L"> a\r\n> b", 2},
                    ReplaceCase{"empty_matches", L"ab", L"x*", L"-", false, false, L"-a-b-", 3},
                    ReplaceCase{"same_text", L"aXa", L"a", L"a", false, true, L"aXa", 2},
                    ReplaceCase{"empty_text", L"", L"a", L"b", false, true, L"", 0}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return Name(info.param.name); });

// The engine gives up on patterns whose matching explodes; that must read as "no match".
TEST(PregLimits, EngineComplexityIsNoMatchAndNoChange) {
  // With no b in the text, every way of splitting 3000 letters into a and aa has to fail, which is
  // what makes the engine give up.
  std::wstring text(3000, L'a');
  const std::wstring pattern = L"(a|aa)*b";
  // The pattern is well formed, so the kNone results below cannot come from a syntax error.
  EXPECT_TRUE(preg_check(pattern, false));
  // The engine itself throws on this input, so the wrappers are really tested.
  boost::basic_regex<wchar_t, boost::cpp_regex_traits<wchar_t>> re(pattern, boost::regex_constants::perl);
  boost::wsmatch m;
  ASSERT_THROW(boost::regex_search(text, m, re), std::runtime_error);
  EXPECT_EQ(preg_search(text, pattern, 0, false, false), kNone);
  EXPECT_EQ(preg_rsearch(text, pattern, 3000, false, false), kNone);
  EXPECT_EQ(preg_replace(text, pattern, L"x", false, false), text);
}

// The second argument chooses how a bad pattern is reported: false returns false, true throws an
// exception with a message. A good pattern returns true either way.
TEST(PregCheck, ReportsBadPatterns) {
  EXPECT_TRUE(preg_check(L"a(b)", false));
  EXPECT_TRUE(preg_check(L"a(b)", true));
  EXPECT_FALSE(preg_check(L"a(b", false));
  EXPECT_FALSE(preg_check(L"[z-a]", false));
  try {
    preg_check(L"a(b", true);
    // Reached only if the call returned instead of throwing.
    ADD_FAILURE() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STRNE(e.what(), "");
  }
}

struct CaretCase {
  const char* name;
  std::wstring text;
  std::wstring expanded;
};

class CaretEscapes : public testing::TestWithParam<CaretCase> {};

// With false, as for a regular expression, the text must come back untouched, since a caret there
// is an anchor.
TEST_P(CaretEscapes, ExpandInLiteralModeOnly) {
  EXPECT_EQ(ExpandCaretEscapes(GetParam().text, true), GetParam().expanded);
  EXPECT_EQ(ExpandCaretEscapes(GetParam().text, false), GetParam().text);
}

// In "^^t" the second caret goes with the t, giving a caret and a tab. In "a^^c" no escape
// follows, so the pair becomes one caret. Unknown, upper-case and trailing carets stay as they
// are.
INSTANTIATE_TEST_SUITE_P(
    Table, CaretEscapes,
    testing::Values(CaretCase{"all", L"^t^f^v^b^n^r^e", L"\t\f\v\b\n\r\x1b"}, CaretCase{"caret", L"a^^c", L"a^c"},
                    CaretCase{"caret_then_escape", L"^^t", L"^\t"}, CaretCase{"unknown_kept", L"^x^", L"^x^"},
                    CaretCase{"upper_not_escape", L"^T", L"^T"}, CaretCase{"plain", L"abc", L"abc"}),
    [](const testing::TestParamInfo<CaretCase>& info) { return Name(info.param.name); });

struct LineColCase {
  const char* name;
  std::wstring path;
  std::wstring cut;
  int line;
  int column;
};

class ParseLineColTable : public testing::TestWithParam<LineColCase> {};

TEST_P(ParseLineColTable, SplitsTheSuffix) {
  const LineColCase& c = GetParam();
  std::wstring path = c.path;
  // ParseLineCol writes these only when it finds a suffix; -7 still being there afterwards proves
  // that they were left alone.
  int line = -7, column = -7;
  ParseLineCol(path, line, column);
  EXPECT_EQ(path, c.cut);
  EXPECT_EQ(line, c.line);
  EXPECT_EQ(column, c.column);
}

// The suffix must be digits up to the very end of the string, so a colon, letter or line break
// after them leaves the path whole. At most two numbers are taken: "a:1:2:3" keeps "a:1". A line
// without a column gets column 1, and a leading zero means octal, so 010 is 8. The drive colon is
// kept because no digits follow it.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseLineColTable,
    testing::Values(LineColCase{"line_and_column", L"notes.txt:12:5", L"notes.txt", 12, 5},
                    LineColCase{"line_only", L"notes.txt:12", L"notes.txt", 12, 1},
                    LineColCase{"none", L"notes.txt", L"notes.txt", -7, -7},
                    LineColCase{"last_two_numbers", L"a:1:2:3", L"a:1", 2, 3},
                    LineColCase{"octal", L"x:010", L"x", 8, 1},
                    LineColCase{"trailing_colon", L"x:12:", L"x:12:", -7, -7},
                    LineColCase{"drive_path", L"C:\\dir\\f.c:7:3", L"C:\\dir\\f.c", 7, 3},
                    LineColCase{"drive_only", L"C:\\dir\\f.c", L"C:\\dir\\f.c", -7, -7},
                    LineColCase{"not_digits", L"f.c:1a", L"f.c:1a", -7, -7},
                    LineColCase{"line_break_after_line", L"C:\\a.txt:12\nC:\\b.txt", L"C:\\a.txt:12\nC:\\b.txt", -7,
                                -7},
                    LineColCase{"line_break_after_column", L"a.txt:3:4\r\n", L"a.txt:3:4\r\n", -7, -7},
                    LineColCase{"suffix_after_a_line_break", L"a.txt\nb.txt:5", L"a.txt\nb.txt", 5, 1}),
    [](const testing::TestParamInfo<LineColCase>& info) { return Name(info.param.name); });
}  // namespace
