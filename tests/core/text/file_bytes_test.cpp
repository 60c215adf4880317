#include "core/text/file_bytes.hpp"
#include "core/text/encoding.hpp"
#include "core/text/line_endings.hpp"
#include <gtest/gtest.h>

namespace {
// The separate conversions the fused pass must equal, byte for byte and in what it says.
std::string Separately(std::wstring text, int lineEnding, int encoding, bool* ok, bool* lost) {
  LineEndingsFromCrLf(text, lineEnding);
  return ConvertToEncoding(text, encoding, ok, lost);
}

WideBuffer BufferOf(const std::wstring& text) {
  WideBuffer buffer;
  buffer.data.reset(new wchar_t[text.size() + 1]);
  std::copy(text.begin(), text.end(), buffer.data.get());
  buffer.data[text.size()] = L'\0';
  buffer.length = text.size();
  return buffer;
}

void ExpectSameAsSeparately(const std::wstring& text, const char* what) {
  for (int encoding : {int(ENC_UTF8), int(ENC_UTF8_BOM), 1252, int(ENC_UTF16LE)}) {
    for (int lineEnding : {int(LE_CRLF), int(LE_LF), int(LE_CR), int(LE_RS), int(LE_LS)}) {
      bool ok1 = false, lost1 = false, ok2 = false, lost2 = false;
      std::wstring copy = text;
      std::string fused = FileBytesFromCrLf(copy, lineEnding, encoding, &ok1, &lost1);
      std::string expected = Separately(text, lineEnding, encoding, &ok2, &lost2);
      EXPECT_EQ(fused, expected) << what << ", encoding " << encoding << ", line ending " << lineEnding;
      EXPECT_EQ(ok1, ok2) << what << ", encoding " << encoding;
      EXPECT_EQ(lost1, lost2) << what << ", encoding " << encoding << ", line ending " << lineEnding;
      if (encoding == ENC_UTF8 || encoding == ENC_UTF8_BOM) {
        // Made in the text's own memory, or partly there when the bytes outgrow it.
        bool lost3 = false;
        FileBytes inPlace = Utf8FileBytes(BufferOf(text), lineEnding, encoding == ENC_UTF8_BOM, &lost3);
        EXPECT_EQ(std::string(inPlace.view()), expected) << what << ", in place, line ending " << lineEnding;
        EXPECT_EQ(lost3, lost2) << what << ", in place, line ending " << lineEnding;
      }
    }
  }
}
}  // namespace

TEST(FileBytesFromCrLf, EqualsTheSeparateConversions) {
  const struct {
    const char* what;
    std::wstring text;
  } cases[] = {
      {"empty", L""},
      {"one line", L"abc"},
      {"breaks", L"a\r\nb\r\n\r\nc\r\n"},
      {"lone CR and LF stay", L"a\rb\nc\r\r\nd\r"},
      {"accents and CJK", L"caf\x00E9\r\n\x4E2D\x6587\r\n\x20AC"},
      {"pair",
       L"a\xD83D\xDE00"
       L"b"},
      {"lone high at the end", L"a\xD83D"},
      {"lone high before text",
       L"a\xD83D"
       L"b\r\n"},
      {"lone low",
       L"\xDE00"
       L"a"},
      {"U+0000 inside", std::wstring(L"a\0b\r\n", 5)},
  };
  for (const auto& c : cases) ExpectSameAsSeparately(c.text, c.what);
}

TEST(FileBytesFromCrLf, RunsOfASCIIAndTheCharactersThatEndThem) {
  // Eight ASCII units go at once: a CR, a wide character or a pair at each place of a run, and
  // text that outgrows its own memory after an ASCII start of each length.
  const std::wstring breakers[] = {L"\r\n", L"\r", L"\x00E9", L"\x4E2D", L"\xD83D\xDE00", L"\xD83D", L"\x007F"};
  for (const std::wstring& b : breakers) {
    for (size_t at = 0; at <= 17; at++) {
      std::wstring text(20, L'a');
      text.insert(at, b);
      ExpectSameAsSeparately(text, "a run ended");
      ExpectSameAsSeparately(std::wstring(at, L'a') + std::wstring(40, L'\x4E2D') + b + L"z\r\n", "outgrown");
    }
  }
}

TEST(FileBytesFromCrLf, ABreakOrAPairAcrossTheInnerStretchesIsWhole) {
  // The pass works in stretches of 65,536 characters: a CR LF or a surrogate pair may span two.
  for (size_t at : {0xFFFFu, 0x10000u, 0x1FFFFu}) {
    std::wstring text(0x30000, L'\x00E9');
    text[at] = L'\r';
    text[at + 1] = L'\n';
    ExpectSameAsSeparately(text, "CR LF across");
    text[at] = L'\xD83D';
    text[at + 1] = L'\xDE00';
    ExpectSameAsSeparately(text, "pair across");
  }
  // Text of characters of three and four bytes only: the output grows past its first guess.
  std::wstring wide;
  for (int i = 0; i < 0x28000; i++) wide += i % 3 ? L"\x4E2D" : L"\xD83D\xDE00\r\n";
  ExpectSameAsSeparately(wide, "wide characters");
}
