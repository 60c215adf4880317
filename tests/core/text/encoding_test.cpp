/*
 * Checks the conversion of wide text to the bytes of a numbered encoding and back, along with the
 * byte order marks, the reporting of failures and lost characters, and the list of encodings. Two
 * tables cover the plain conversions in each direction, and the tests after them cover round trips
 * and bad input. Success is told through the ok flag and not through the returned text. The tests
 * set that flag to the opposite of what they expect before the checked call, so a conversion that
 * never writes it fails the test.
 */
#include "core/text/encoding.hpp"
#include <gtest/gtest.h>
#include <algorithm>

namespace {
// Builds a byte string from numbers, so a row can hold zeros and values above 0x7F. A string
// literal turned into std::string would end at its first zero.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

struct ToCase {
  const wchar_t* name;
  // A std::wstring and not a pointer, because the utf32be_nul row has a NUL inside its text.
  std::wstring text;
  int encoding;
  std::string bytes;
};

class ToEncoding : public testing::TestWithParam<ToCase> {};

TEST_P(ToEncoding, GivesBytes) {
  const ToCase& c = GetParam();
  bool ok = false;
  EXPECT_EQ(ConvertToEncoding(c.text, c.encoding, &ok), c.bytes);
  EXPECT_TRUE(ok);
}

// The encoding number decides both byte order and mark: "A" is 41 00 in 1200 and FF FE 41 00 in
// 1202. The mark is written even for empty text. U+1F600 is two wide units but one UTF-32 unit, 00
// F6 01 00. A character that code page 1252 lacks becomes '?' with ok still true.
INSTANTIATE_TEST_SUITE_P(Table, ToEncoding,
                         testing::Values(ToCase{L"utf16le", L"A", 1200, B({0x41, 0})},
                                         ToCase{L"utf16be", L"A", 1201, B({0, 0x41})},
                                         ToCase{L"utf16le_bom", L"A", 1202, B({0xFF, 0xFE, 0x41, 0})},
                                         ToCase{L"utf16be_bom", L"A", 1203, B({0xFE, 0xFF, 0, 0x41})},
                                         ToCase{L"utf8_bom", L"A", 65002, B({0xEF, 0xBB, 0xBF, 0x41})},
                                         ToCase{L"utf8", L"\u00e9", 65001, B({0xC3, 0xA9})},
                                         ToCase{L"utf32le_bom", L"A", 12002, B({0xFF, 0xFE, 0, 0, 0x41, 0, 0, 0})},
                                         ToCase{L"utf32be_bom", L"A", 12003, B({0, 0, 0xFE, 0xFF, 0, 0, 0, 0x41})},
                                         ToCase{L"utf32le", L"\U0001F600", 12000, B({0x00, 0xF6, 0x01, 0x00})},
                                         ToCase{L"utf32be_nul", std::wstring(L"a\0b", 3), 12001,
                                                B({0, 0, 0, 'a', 0, 0, 0, 0, 0, 0, 0, 'b'})},
                                         ToCase{L"empty_utf16_bom", L"", 1202, B({0xFF, 0xFE})},
                                         ToCase{L"empty_utf8_bom", L"", 65002, B({0xEF, 0xBB, 0xBF})},
                                         ToCase{L"empty_utf32_bom", L"", 12003, B({0, 0, 0xFE, 0xFF})},
                                         ToCase{L"cp1252", L"\u20ac", 1252, B({0x80})},
                                         ToCase{L"iso8859_16", L"\u0218", 28606, B({0xAA})},
                                         ToCase{L"cp1125", L"\u0490", 1125, B({0xF2})},
                                         ToCase{L"cp1252_missing", L"\u0416", 1252, B({'?'})}),
                         [](const testing::TestParamInfo<ToCase>& info) {
                           // The name is narrowed unit by unit, which is lossless only for ASCII.
                           // Googletest also wants names made of letters, digits and underscores,
                           // unique within the table.
                           std::wstring n = info.param.name;
                           return std::string(n.begin(), n.end());
                         });

// The opposite direction of ToCase: bytes go in, and text is the expected result without any mark.
struct FromCase {
  const char* name;
  std::string bytes;
  int encoding;
  std::wstring text;
};

class FromEncoding : public testing::TestWithParam<FromCase> {};

TEST_P(FromEncoding, GivesText) {
  const FromCase& c = GetParam();
  bool ok = false;
  EXPECT_EQ(ConvertFromEncoding(c.bytes, c.encoding, &ok), c.text);
  EXPECT_TRUE(ok);
}

// A mark is dropped only when it is really there. In utf8_mark_missing all eight bytes must come
// back as eight characters, while cutting three bytes blindly would lose the control character and
// "he". Bytes that are nothing but a mark are a valid empty text.
INSTANTIATE_TEST_SUITE_P(
    Table, FromEncoding,
    testing::Values(
        FromCase{"utf16be", B({0, 0x41, 0, 0x42}), 1201, L"AB"},
        // A mark-carrying encoding reads bytes without the mark whole.
        FromCase{"utf16le_mark_missing", B({0x41, 0, 0x42, 0}), 1202, L"AB"},
        FromCase{"utf16be_mark_missing", B({0, 0x41, 0, 0x42}), 1203, L"AB"},
        FromCase{"utf8_mark_missing", B({0x03, 0x68, 0x65, 0x6c, 0x6c, 0x6f, 0x0d, 0x0a}), 65002, L"\x03hello\r\n"},
        FromCase{"utf8_mark_missing_short", B({'a'}), 65002, L"a"},
        FromCase{"utf32le_mark_missing", B({0x41, 0, 0, 0}), 12002, L"A"},
        FromCase{"utf32be_mark_missing", B({0, 0, 0, 0x41}), 12003, L"A"},
        FromCase{"utf16le_mark_only", B({0xFF, 0xFE}), 1202, L""},
        FromCase{"utf8_mark_only", B({0xEF, 0xBB, 0xBF}), 65002, L""},
        FromCase{"utf32le_mark_only", B({0xFF, 0xFE, 0, 0}), 12002, L""},
        FromCase{"utf16be_bom", B({0xFE, 0xFF, 0, 0x41}), 1203, L"A"},
        FromCase{"utf8_bom", B({0xEF, 0xBB, 0xBF, 0xC3, 0xA9}), 65002, L"\u00e9"},
        FromCase{"utf8", B({'a', 0xC3, 0xA9}), 65001, L"a\u00e9"},
        FromCase{"utf32le_bom", B({0xFF, 0xFE, 0, 0, 0x00, 0xF6, 0x01, 0x00}), 12002, L"\U0001F600"},
        FromCase{"utf32be_bom", B({0, 0, 0xFE, 0xFF, 0, 0, 0, 0x41}), 12003, L"A"},
        // A NUL decoded by a codec keeps the text after it (the file must round-trip).
        FromCase{"codec_keeps_nul", B({'a', 0, 0, 0, 0, 0, 0, 0, 'b', 0, 0, 0}), 12000, std::wstring(L"a\0b", 3)},
        FromCase{"codepage_keeps_nul", B({'a', 0, 'b'}), 1252, std::wstring(L"a\0b", 3)},
        FromCase{"cp1252", B({0x80}), 1252, L"\u20ac"}, FromCase{"iso8859_10", B({0xA1}), 28600, L"\u0104"},
        FromCase{"big5", B({0xA4, 0x40}), 10951, L"\u4e00"}, FromCase{"ptcp154", B({0x80}), 17154, L"\u0496"}),
    [](const testing::TestParamInfo<FromCase>& info) { return std::string(info.param.name); });

// The UTF-16 forms must carry every 16-bit unit through unchanged, without checking that
// surrogates are paired.
TEST(EncodingRoundTrip, Utf16FormsKeepNulsAndLoneSurrogates) {
  std::wstring text;
  text += L"a";
  text.push_back(L'\0');
  text.push_back(static_cast<wchar_t>(0xD800));
  text += L"z";
  text.push_back(static_cast<wchar_t>(0xDFFF));
  // In little-endian order this unit gives the bytes FE FF, which look like the other order's
  // mark. At the end of the text it must stay an ordinary unit.
  text.push_back(static_cast<wchar_t>(0xFFFE));
  for (int enc : {1200, 1201, 1202, 1203}) {
    bool ok1 = false, ok2 = false;
    std::string bytes = ConvertToEncoding(text, enc, &ok1);
    EXPECT_EQ(ConvertFromEncoding(bytes, enc, &ok2), text) << enc;
    EXPECT_TRUE(ok1 && ok2) << enc;
  }
}

TEST(EncodingRoundTrip, CodecFormsKeepTextAfterNul) {
  // Six wide units but five characters, since the emoji takes a surrogate pair: 20 bytes in
  // UTF-32, 24 with a mark. Lone surrogates are left out because they have no UTF-32 form.
  std::wstring text(L"x\0\u00e9\U0001F600y", 6);
  for (int enc : {12000, 12001, 12002, 12003}) {
    bool ok1 = false, ok2 = false;
    std::string bytes = ConvertToEncoding(text, enc, &ok1);
    EXPECT_EQ(ConvertFromEncoding(bytes, enc, &ok2), text) << enc;
    EXPECT_TRUE(ok1 && ok2) << enc;
  }
}

// A failed conversion must never look like an empty document.
TEST(EncodingFailure, IsReportedAndDistinctFromEmptyText) {
  struct Case {
    const wchar_t* text;
    int encoding;
  } cases[] = {
      {L"abc", 4242},      // no such code page
      {L"\u20ac", 28600},  // the codec cannot encode the euro sign
      {L"\xD800", 12002},  // a lone surrogate has no UTF-32 form
  };
  for (const auto& c : cases) {
    bool ok = true;
    std::string bytes = ConvertToEncoding(c.text, c.encoding, &ok);
    EXPECT_FALSE(ok) << c.encoding;
  }
  bool ok = true;
  ConvertFromEncoding("abc", 4242, &ok);
  EXPECT_FALSE(ok);
  ok = true;
  ConvertFromEncoding(B({0xFF, 0xFE, 0, 0, 0x00, 0x00, 0x11, 0x00}), 12002, &ok);  // beyond U+10FFFF
  EXPECT_FALSE(ok);
  ok = true;
  ConvertFromEncoding(B({0x80, 0x80}), 10951, &ok);  // invalid big5
  EXPECT_FALSE(ok);
  // The counterpart to the failures above: empty input is a success with an empty result, so only
  // ok tells it from a conversion that did not work.
  ok = false;
  EXPECT_EQ(ConvertToEncoding(L"", 1252, &ok), "");
  EXPECT_TRUE(ok);
  ok = false;
  EXPECT_EQ(ConvertFromEncoding("", 65001, &ok), L"");
  EXPECT_TRUE(ok);
}

// Bytes that are no text anywhere in them: loading them would save them changed.
TEST(EncodingFailure, EveryByteOfAUnicodeFormIsChecked) {
  // The long valid run puts the bad byte far from the start, so a check of only the first part of
  // the bytes would miss it.
  std::string late(100000, 'a');
  // The rows break a form in different ways: a sequence cut short, a byte count that is no
  // multiple of the unit size, or a complete unit that is no character, such as 00 D8 00 00, which
  // reads as the surrogate D800.
  struct Case {
    const char* name;
    std::string bytes;
    int encoding;
  } cases[] = {
      {"utf8_late_invalid", late + "\xE9z", 65001},
      {"utf8_bom_late_invalid", "\xEF\xBB\xBF" + late + "\xFF", 65002},
      {"utf8_cut_at_end", late + "\xC3", 65001},
      {"utf16_odd_length", B({0x41, 0, 0x42}), 1200},
      {"utf16_bom_odd_length", B({0xFF, 0xFE, 0x41, 0, 0x42}), 1202},
      {"utf32_cut_unit", B({0x41, 0, 0, 0, 0x42}), 12000},
      {"utf32_surrogate", B({0, 0xD8, 0, 0}), 12000},
      // Bytes shorter than a mark that are not its start are read whole, and are no text.
      {"utf16_mark_form_one_byte", B({0xFF}), 1202},
      {"utf8_mark_form_cut_mark", B({0xEF, 0xBB}), 65002},
      {"utf32_mark_form_three_bytes", B({0xFF, 0xFE, 0}), 12002},
  };
  for (const Case& c : cases) {
    bool ok = true;
    ConvertFromEncoding(c.bytes, c.encoding, &ok);
    EXPECT_FALSE(ok) << c.name;
  }
}

// A mark is the encoding's only where the bytes begin with it.
TEST(EncodingMarks, TheFormOfBytesFollowsTheirMark) {
  // form is the encoding the bytes are really in: the given one when its mark is there, else its
  // counterpart without a mark. FF FE 41 00 taken as 12002 gives 12000, because the UTF-32 mark
  // needs two zeros after FF FE.
  struct Case {
    std::string bytes;
    int encoding, form;
    const char* mark;
    // The UTF-32 marks contain zeros, so their length cannot be found from the pointer alone.
    size_t markSize;
  } cases[] = {
      {B({0x03, 0x68, 0x65, 0x6c, 0x6c, 0x6f, 0x0d, 0x0a}), 65002, 65001, "\xEF\xBB\xBF", 3},
      {B({0xEF, 0xBB, 0xBF, 0x41}), 65002, 65002, "\xEF\xBB\xBF", 3},
      {B({0x41, 0}), 1202, 1200, "\xFF\xFE", 2},
      {B({0xFF, 0xFE, 0x41, 0}), 1202, 1202, "\xFF\xFE", 2},
      {B({0, 0x41}), 1203, 1201, "\xFE\xFF", 2},
      {B({0x41, 0, 0, 0}), 12002, 12000, "\xFF\xFE\0\0", 4},
      {B({0, 0, 0, 0x41}), 12003, 12001, "\0\0\xFE\xFF", 4},
      {B({0xFF, 0xFE, 0x41, 0}), 12002, 12000, "\xFF\xFE\0\0", 4},  // a UTF-16 mark is no UTF-32 one
      {B({}), 65002, 65001, "\xEF\xBB\xBF", 3},
      {B({0xFF, 0xFE}), 1252, 1252, "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodingOfBytes(c.bytes, c.encoding), c.form) << c.encoding << " " << c.bytes.size();
    // The mark depends on the encoding alone, so it is expected even in rows whose bytes lack it.
    // Code page 1252 has none.
    EXPECT_EQ(EncodingMark(c.encoding), std::string(c.mark, c.markSize)) << c.encoding;
    // Of the forms in this table only 65002 and 1202 carry a mark and change here; the others must
    // come back as they are.
    EXPECT_EQ(EncodingWithoutMark(c.form), c.form == 65002 ? 65001 : c.form == 1202 ? 1200 : c.form);
  }
}

// Characters the encoding cannot hold are told, not silently written as '?'.
TEST(EncodingLoss, IsToldForCharactersWithoutAForm) {
  struct Case {
    const wchar_t* text;
    int encoding;
    bool lost;
  } cases[] = {
      {L"a\u0151b", 1252, true},   // Hungarian o with double acute
      {L"a\u00e9b", 1252, false},  // e acute is in 1252
      {L"a\u0151b", 1250, false},
      {L"a\xD800"
       L"b",
       65001, true},  // a lone surrogate has no UTF-8 form
      {L"a\u0151b", 65001, false},
  };
  for (const Case& c : cases) {
    // lost starts as the opposite of the expected value, so the conversion has to write it both
    // when something is lost and when nothing is.
    bool ok = false, lost = !c.lost;
    ConvertToEncoding(c.text, c.encoding, &ok, &lost);
    // A loss is not a failure: ok stays true and the caller learns of it through lost. A lone
    // surrogate is such a loss in 65001, whereas the UTF-32 conversion to 12002 fails on it.
    EXPECT_TRUE(ok) << c.encoding;
    EXPECT_EQ(lost, c.lost) << c.encoding;
  }
}

// The list is a single shared object handed out by reference. It is filled once, and a later call
// must not append the same encodings again.
TEST(AvailableEncodings, SeededCompletedOnceAndHoldsTheCodecTable) {
  std::vector<int>& first = getAllAvailableEncodings();
  size_t size = first.size();
  std::vector<int>& second = getAllAvailableEncodings();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second.size(), size);
  // Stops the test when the list is too short, because the lines below step five elements past its
  // beginning. The minimum is the five leading entries plus the twelve ids looked up below.
  ASSERT_GE(size, 5u + 12u);
  EXPECT_EQ(std::vector<int>(first.begin(), first.begin() + 5), (std::vector<int>{1200, 1201, 1202, 1203, 65002}));
  for (int id : {12000, 12001, 12002, 12003, 28600, 28604, 28606, 10950, 10951, 1006, 1125, 17154})
    EXPECT_NE(std::find(first.begin(), first.end(), id), first.end()) << id;
  // The search begins after the five fixed entries, where the remaining encodings follow.
  EXPECT_NE(std::find(first.begin() + 5, first.end(), 1252), first.end());
}
}  // namespace
