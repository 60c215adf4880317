#include "core/text/line_endings.hpp"
#include "core/page/page.hpp"
#include <gtest/gtest.h>

TEST(LineEndings, ToAndFromCrLf) {
  struct Case {
    int code;
    std::wstring file;  // as in the file
    std::wstring zone;  // as the zone holds it
  } cases[] = {
      {LE_CRLF, L"a\r\nb\nc\rd", L"a\r\nb\nc\rd"},
      {LE_LF, L"a\nb\n\nc", L"a\r\nb\r\n\r\nc"},
      {LE_CR, L"a\rb\r", L"a\r\nb\r\n"},
      {LE_RS,
       L"a\x1E"
       L"b",
       L"a\r\nb"},
      {LE_LS,
       L"a\x2028"
       L"b\x2028",
       L"a\r\nb\r\n"},
      {LE_LF, L"", L""},
      {LE_LF, L"\n", L"\r\n"},
  };
  for (const Case& c : cases) {
    std::wstring text = c.file;
    LineEndingsToCrLf(text, c.code);
    EXPECT_EQ(text, c.zone) << "code " << c.code;
    LineEndingsFromCrLf(text, c.code);
    EXPECT_EQ(text, c.file) << "code " << c.code;
  }
}

TEST(LineEndings, OnlyTheFilesBreakIsConverted) {
  // An LF file that holds a CR LF keeps it as CR CR LF, and writes it back as it was.
  std::wstring text = L"a\r\nb\n";
  LineEndingsToCrLf(text, LE_LF);
  EXPECT_EQ(text, L"a\r\r\nb\r\n");
  LineEndingsFromCrLf(text, LE_LF);
  EXPECT_EQ(text, L"a\r\nb\n");
  // A paragraph separator is two line breaks, written back as two line separators.
  text = L"p\x2029q";
  LineEndingsToCrLf(text, LE_LS);
  EXPECT_EQ(text, L"p\r\n\r\nq");
  LineEndingsFromCrLf(text, LE_LS);
  EXPECT_EQ(text, L"p\x2028\x2028q");
  // A lone CR in a CR LF zone is not a line break of an LF file.
  text = L"x\ry\r\n";
  LineEndingsFromCrLf(text, LE_LF);
  EXPECT_EQ(text, L"x\ry\n");
  text = L"z";
  LineEndingsToCrLf(text, 9);
  EXPECT_EQ(text, L"z");
}
