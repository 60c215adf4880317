/*
 * Feeds small byte strings and texts to the guesses for encoding, line ending and indentation, and
 * compares each answer with a fixed code. Tables of cases drive parameterized suites, whose bodies
 * pass the data with its explicit length and a fallback value. That fallback differs from the
 * other expected answers in its table, so a result equal to it shows that nothing in the input
 * decided. Further tests cover the character limit of the encoding guess and the second guess made
 * once supposed UTF-8 proves invalid.
 */
#include "core/text/guess.hpp"
#include <gtest/gtest.h>
#include <string>

namespace {
// Passed as arguments, so the expected results do not depend on the code pages of the machine.
// 4242 matches no other expected code here, which keeps "undecided" apart from a real answer.
const int kDefault = 4242, kAnsi = 1252, kOem = 437;

struct EncCase {
  const char* name;
  std::string bytes;
  int expected;
};

// Takes ints so that zero bytes and bytes above 0x7F can be listed plainly. push_back keeps a
// zero, where a std::string made from a plain literal would end at it.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

class GuessEncoding : public testing::TestWithParam<EncCase> {};

TEST_P(GuessEncoding, Decides) {
  const EncCase& c = GetParam();
  EXPECT_EQ(guessEncoding(reinterpret_cast<const unsigned char*>(c.bytes.data()), static_cast<int>(c.bytes.size()),
                          kDefault, kAnsi, kOem),
            c.expected);
}

std::string longAscii(size_t n) { return std::string(n, 'a'); }

// The UTF-32 little-endian mark FF FE 00 00 begins with the UTF-16 mark FF FE, so the longer one
// has to win. Without a mark, the first byte that is not valid UTF-8 decides: 0x82 gives the OEM
// page, 0xA4 gives 28605 even after a valid C3 A9, and E9 gives ANSI. A sequence cut off at the
// end counts as invalid too. In the limit cases, E9 after 16383 letters is character 16384 and
// still decides; after 16384 letters it comes too late. The names become test names, so they must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, GuessEncoding,
    testing::Values(EncCase{"empty", "", kDefault}, EncCase{"utf16le_mark_alone", B({0xFF, 0xFE}), 1202},
                    EncCase{"utf16be_mark", B({0xFE, 0xFF, 0, 'a'}), 1203},
                    EncCase{"utf8_mark_alone", B({0xEF, 0xBB, 0xBF}), 65002},
                    EncCase{"utf8_mark_cut", B({0xEF, 0xBB}), kAnsi},
                    EncCase{"utf32le_mark", B({0xFF, 0xFE, 0, 0, 'a', 0, 0, 0}), 12002},
                    EncCase{"utf32be_mark", B({0, 0, 0xFE, 0xFF, 0, 0, 0, 'a'}), 12003},
                    EncCase{"utf16le_nomark", B({0x61, 0, 0x62, 0, 0x63, 0}), 1200},
                    EncCase{"utf16be_nomark", B({0, 0x61, 0, 0x62, 0, 0x63}), 1201},
                    EncCase{"zero_first_not_utf16", B({0, 0x61, 0x62, 0x63, 0x64, 0x65}), kDefault},
                    EncCase{"too_short_for_utf16", B({0x41, 0, 0x42, 0}), kDefault},
                    EncCase{"ascii", "plain text\r\n", kDefault}, EncCase{"utf8", B({'a', 0xC3, 0xA9}), 65001},
                    EncCase{"latin1_e_acute", B({0xE9, 't'}), kAnsi}, EncCase{"oem", B({'x', 0x82}), kOem},
                    EncCase{"right_quote_is_ansi", B({0x92}), kAnsi}, EncCase{"currency_is_8859_15", B({0xA4}), 28605},
                    EncCase{"currency_after_utf8", B({0xC3, 0xA9, 0xA4}), 28605},
                    EncCase{"utf8_then_invalid", B({0xC3, 0xA9, 0xC3, 'x'}), kAnsi},
                    EncCase{"utf8_cut_at_end", B({'a', 0xE2, 0x82}), kAnsi},
                    EncCase{"four_byte", B({0xF0, 0x9F, 0x98, 0x80}), 65001}, EncCase{"lead_f8", B({0xF8}), kAnsi},
                    EncCase{"stops_at_zero_byte", B({'a', 0, 0xE9}), kDefault},
                    EncCase{"beyond_16384_chars", longAscii(16384) + B({0xE9}), kDefault},
                    EncCase{"just_inside_16384", longAscii(16383) + B({0xE9}), kAnsi}),
    [](const testing::TestParamInfo<EncCase>& info) { return std::string(info.param.name); });

// Shows that the limit is in characters and not in bytes: 16383 two-byte characters take 32766
// bytes, yet the E9 after them still decides for ANSI.
TEST(GuessEncodingLimit, MultiByteCharactersCountAsOne) {
  std::string s;
  for (int i = 0; i < 16383; i++) s += "\xC3\xA9";
  s += "\xE9";  // the 16384th character
  EXPECT_EQ(guessEncoding(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()), kDefault, kAnsi,
                          kOem),
            kAnsi);
  s += "\xE9";  // the 16385th is never looked at
  // Both E9 bytes are cut off and an "a" takes place 16384, which pushes the new E9 to place
  // 16385. Only the valid UTF-8 before it counts, hence 65001.
  std::string t = s.substr(0, s.size() - 2) + "a\xE9";
  EXPECT_EQ(guessEncoding(reinterpret_cast<const unsigned char*>(t.data()), static_cast<int>(t.size()), kDefault, kAnsi,
                          kOem),
            65001);
}

// Shared by the line ending and indentation suites, so expected is a line ending code in one and
// an indentation mode in the other.
struct TextCase {
  const char* name;
  std::wstring text;
  int expected;
};

class GuessLineEnding : public testing::TestWithParam<TextCase> {};
TEST_P(GuessLineEnding, Decides) {
  const TextCase& c = GetParam();
  EXPECT_EQ(guessLineEnding(c.text.data(), static_cast<int>(c.text.size()), 9), c.expected);
}
// The most frequent break wins, not the first: one U+2028 before two CR LF gives 0, while three
// U+2028 before one LF give 4. U+2029 shares code 4. The LF after 100000 letters is still found,
// so the 16384 limit of the encoding guess does not apply here.
INSTANTIATE_TEST_SUITE_P(Table, GuessLineEnding,
                         testing::Values(TextCase{"crlf", L"abc\r\ndef", 0}, TextCase{"cr", L"abc\rdef", 2},
                                         TextCase{"lf", L"abc\ndef", 1}, TextCase{"last_char", L"abc\n", 1},
                                         TextCase{"rs",
                                                  L"a\x1e"
                                                  L"b",
                                                  3},
                                         TextCase{"ps", L"a\u2029b", 4}, TextCase{"ls", L"a\u2028b", 4},
                                         TextCase{"none", L"abc", 9},
                                         TextCase{"whole_text_counts", std::wstring(100000, L'a') + L"\nb", 1},
                                         // A separator in the first line of a CR LF file (JSON).
                                         TextCase{"crlf_after_ls", L"{\"a\": \"\u2028\"}\r\n1\r\n", 0},
                                         TextCase{"crlf_after_rs", L"x\x1e\r\ny\r\n", 0},
                                         TextCase{"ls_majority", L"a\u2028b\u2028c\u2028d\ne", 4},
                                         TextCase{"rs_majority", L"a\x1e b\x1e c\r\nd", 3}),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

class GuessIndentation : public testing::TestWithParam<TextCase> {};
TEST_P(GuessIndentation, Decides) {
  const TextCase& c = GetParam();
  EXPECT_EQ(guessIndentationMode(c.text.data(), static_cast<int>(c.text.size()), 7), c.expected);
}
// The first indented line after a line break decides, with its number of spaces, or 0 for a tab.
// The first line never counts, and spaces that run to the end of the text do. A break after 16384
// characters comes too late, so the fallback 7 is returned.
INSTANTIATE_TEST_SUITE_P(Table, GuessIndentation,
                         testing::Values(TextCase{"four", L"x\r\n    y", 4},
                                         TextCase{"first_line_ignored", L"    x\r\ny", 7},
                                         TextCase{"tab", L"x\r\n\ty", 0}, TextCase{"twelve", L"x\r\n            y", 12},
                                         TextCase{"run_to_end", L"x\r\n   ", 3}, TextCase{"lf_last", L"x\r\n", 7},
                                         TextCase{"passes_unindented_lines", L"a\r\nb\r\n  c", 2},
                                         TextCase{"empty", L"", 7},
                                         TextCase{"beyond_limit", std::wstring(16384, L'a') + L"\n  b", 7}),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });
// A file the guess took for UTF-8 from its start, invalid further on, decides at its first
// invalid byte as the guess does where it meets one.
TEST(GuessEncodingPastUtf8, DecidesAtTheFirstInvalidByte) {
  // invalidAt is a byte offset: the leading C3 A9 takes two bytes, so the invalid one is at 2. An
  // offset of -1, or one equal to the length, points at no byte and gives ANSI.
  struct Case {
    const char* name;
    std::string bytes;
    int invalidAt, expected;
  } cases[] = {
      {"ff", "\xC3\xA9\xFF\r\n", 2, kAnsi},
      {"a4", "\xC3\xA9\xA4", 2, 28605},
      {"oem_range", "\xC3\xA9\x85", 2, kOem},
      {"92", "\xC3\xA9\x92", 2, kAnsi},
      {"cut_sequence", "\xC3\xA9\xC3\x41", 2, kAnsi},
      {"overlong_form", "\xC0\x80", 0, kAnsi},
      {"surrogate", "\xED\xA0\x80", 0, kAnsi},
      {"no_offset", "abc", -1, kAnsi},
      {"offset_beyond", "abc", 3, kAnsi},
  };
  for (const Case& c : cases)
    EXPECT_EQ(guessEncodingPastUtf8(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                    static_cast<int>(c.bytes.size()), c.invalidAt, kAnsi, kOem),
              c.expected)
        << c.name;
}
}  // namespace
