// The navigation finders over plain text: "|" marks pos in the input and the result in the
// expected text.
#include "core/text/caret_nav.hpp"
#include <gtest/gtest.h>
#include <string>

namespace {
// Puts a CR before each LF, so the table can be typed with plain \n while the finders see CR LF
// text. An existing CR is not looked for, so a row must hold bare LFs: "a\nb" becomes four
// characters.
std::wstring Crlf(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c == L'\n') out += L'\r';
    out += c;
  }
  return out;
}

// The text without its marker, and the marker's offset.
std::wstring Unmark(const std::wstring& marked, int& pos) {
  // The breaks are converted before the marker is looked up, so that the offset counts the added
  // CRs: "a\n|b" gives 3, not 2.
  std::wstring text = Crlf(marked);
  // A row needs a marker. Without one, find gives npos, the cast makes it -1, and erase throws
  // out_of_range.
  pos = static_cast<int>(text.find(L'|'));
  text.erase(pos, 1);
  return text;
}

struct FindCase {
  const char* name;
  TextFinder finder;
  std::wstring input;
  std::wstring expected;
};

class Finders : public testing::TestWithParam<FindCase> {};

TEST_P(Finders, FindTheOffset) {
  const FindCase& c = GetParam();
  int pos = 0, want = 0;
  std::wstring text = Unmark(c.input, pos);
  std::wstring expected = Unmark(c.expected, want);
  // Stops a row whose two texts differ by more than the marker, because their offsets could not be
  // compared.
  ASSERT_EQ(text, expected);
  EXPECT_EQ(c.finder(TextView{text.c_str(), static_cast<int>(text.size())}, pos), want);
}

// When nothing is found, PrevBlockOpening goes to 0 and NextBlockClosing to the end of the text. A
// block start lies before the indentation: in "a\n    b\n    c" it is offset 3, and starting from
// the b at offset 7 the finder moves on to 0.
INSTANTIATE_TEST_SUITE_P(
    Table, Finders,
    testing::Values(FindCase{"prev_para_from_inside", PrevParagraph, L"one\n\ntwo\nthr|ee", L"one\n\n|two\nthree"},
                    FindCase{"prev_para_from_start", PrevParagraph, L"one\nuno\n\n|two", L"|one\nuno\n\ntwo"},
                    FindCase{"prev_para_single_char", PrevParagraph, L"a\n  \nx|", L"a\n  \n|x"},
                    FindCase{"prev_para_blank_start", PrevParagraph, L"  \n  |", L"  \n  |"},
                    FindCase{"prev_para_at_zero", PrevParagraph, L"|abc", L"|abc"},
                    FindCase{"next_para", NextParagraph, L"o|ne\ntwo\n\n\n  three", L"one\ntwo\n\n\n|  three"},
                    FindCase{"next_para_none", NextParagraph, L"o|ne\ntwo", L"one\ntwo|"},
                    FindCase{"next_para_blank_to_end", NextParagraph, L"o|ne\n\n  ", L"one\n\n  |"},
                    FindCase{"next_para_at_end", NextParagraph, L"one|", L"one|"},
                    FindCase{"prev_opening", PrevBlockOpening, L"if {\n  x {y}\n  z|", L"if |{\n  x {y}\n  z"},
                    FindCase{"prev_opening_just_after", PrevBlockOpening, L"a {\nb {|\n", L"a {\nb |{\n"},
                    FindCase{"prev_opening_none", PrevBlockOpening, L"a {b}\nc|", L"|a {b}\nc"},
                    FindCase{"next_closing", NextBlockClosing, L"|{\n  {x}y\n}\n", L"{\n  {x}y\n}|\n"},
                    FindCase{"next_closing_none", NextBlockClosing, L"|{x}", L"{x}|"},
                    FindCase{"block_start", GetIndentBlockStart, L"a\n    b\n    c|", L"a\n|    b\n    c"},
                    FindCase{"block_start_again", GetIndentBlockStart, L"a\n    |b\n    c", L"|a\n    b\n    c"},
                    FindCase{"block_start_nested", GetIndentBlockStart, L"a\n  b\n    c\n    d|",
                             L"a\n  b\n|    c\n    d"},
                    FindCase{"block_start_unindented", GetIndentBlockStart, L"a\nb\nc|", L"|a\nb\nc"},
                    FindCase{"block_end", GetIndentBlockEnd, L"a\n  |b\n  c\nd", L"a\n  b\n  c|\nd"},
                    FindCase{"block_end_again", GetIndentBlockEnd, L"a\n  b\n  c|\nd\ne", L"a\n  b\n  c\nd\ne|"},
                    FindCase{"block_end_last", GetIndentBlockEnd, L"a\n  b|", L"a\n  b|"}),
    [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

// A long run of blank lines whose indentations differ climbs one line per block: walked, not
// recursed through.
TEST(Finders, BlockStartSurvivesLongBlankRuns) {
  std::wstring text = L"x";
  // Alternating tab and space keeps neighbouring lines from sharing an indentation. Each turn adds
  // three characters, 600,001 in all with the x.
  for (int i = 0; i < 200000; ++i) text += (i % 2) ? L"\r\n " : L"\r\n\t";
  TextView view{text.c_str(), static_cast<int>(text.size())};
  EXPECT_EQ(GetIndentBlockStart(view, view.length), 0);
}

TEST(LeadingIndentLength, CountsTabsSpacesAndNoBreakSpaces) {
  // The result counts characters, not columns, and stops at the x, so the space after it is left
  // out.
  EXPECT_EQ(LeadingIndentLength(L"\t \u00a0x "), 3);
  EXPECT_EQ(LeadingIndentLength(L"    "), 4);
  EXPECT_EQ(LeadingIndentLength(L""), 0);
}
}  // namespace
