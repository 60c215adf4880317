#include "core/win32/window_text.hpp"
#include "tests/support/page_fixture.hpp"
#include <vector>

namespace {
// The samples hold NUL bytes, at which a string built from a bare pointer would end, so the length
// is passed along. BYTES takes it from the array size less the closing NUL: "\xFF\xFE" has size 3
// and gives 2 bytes.
std::string B(const char* bytes, size_t n) { return std::string(bytes, n); }
#define BYTES(s) B(s, sizeof(s) - 1)

struct RoundTrip {
  const char* name;
  int encoding, lineEnding;
  bool guessable;  // the guess finds both from the bytes
  std::string bytes;
  std::wstring zone;  // the text the zone shows
};

// Some literals are cut in two because a hex escape swallows all hex digits after it: "\xFEa"
// would be one escape, not the byte FE and an a. In the UTF-16 row with the surrogate, 00 D8 is
// D800 in little-endian order and has to come back as the same two bytes.
std::vector<RoundTrip> RoundTrips() {
  return {
      {"cp1252 CRLF", 1252, LE_CRLF, true, BYTES("caf\xE9\r\nline\r\n"), L"caf\u00e9\r\nline\r\n"},
      {"utf-8 LF", 65001, LE_LF, true, BYTES("caf\xC3\xA9\nx\n"), L"caf\u00e9\r\nx\r\n"},
      {"utf-8 bom CR", 65002, LE_CR, true,
       BYTES("\xEF\xBB\xBF"
             "a\rb\r"),
       L"a\r\nb\r\n"},
      {"utf-16le bom LF, lone surrogate", 1202, LE_LF, true,
       BYTES("\xFF\xFE"
             "a\0\n\0\x00\xD8"
             "b\0\n\0"),
       std::wstring(L"a\r\n") + L'\xD800' + L"b\r\n"},
      {"utf-16be bom RS", 1203, LE_RS, false, BYTES("\xFE\xFF\0a\0\x1E\0b"), L"a\r\nb"},
      {"utf-32le bom LS", 12002, LE_LS, false,
       BYTES("\xFF\xFE\0\0"
             "a\0\0\0\x28\x20\0\0"
             "b\0\0\0"),
       L"a\r\nb"},
      {"utf-32be bom CRLF", 12003, LE_CRLF, true, BYTES("\0\0\xFE\xFF\0\0\0a\0\0\0\r\0\0\0\n\0\0\x01\x00"),
       L"a\r\n\u0100"},
      {"utf-16le LF", 1200, LE_LF, false, BYTES("x\0\n\0\xDC\0\n\0"), L"x\r\n\u00dc\r\n"},
      {"utf-16be CR", 1201, LE_CR, false, BYTES("\0x\0\r\0y"), L"x\r\ny"},
      {"cp437 LF", 437, LE_LF, false, BYTES("\x81\n"), L"\u00fc\r\n"},
      {"LF file with CR LF inside", 65001, LE_LF, false, BYTES("a\r\nb\nc\n"), L"a\r\r\nb\r\nc\r\n"},
      {"empty utf-16 with mark", 1202, LE_CRLF, false, BYTES("\xFF\xFE"), L""},
      // A separator in the first line (a JSON string) is no line ending of a CR LF file.
      {"utf-8 CRLF with LS first", 65001, LE_CRLF, true, BYTES("{\"a\": \"\xE2\x80\xA8\"}\r\n1\r\n"),
       L"{\"a\": \"\u2028\"}\r\n1\r\n"},
      {"cp1252 CRLF with RS first", 1252, LE_CRLF, true, BYTES("caf\xE9\x1E\r\ny\r\n"), L"caf\u00e9\x1E\r\ny\r\n"},
  };
}
}  // namespace

class PageLoad : public PageTest {};

TEST_F(PageLoad, RoundTripsKeepEveryByte) {
  for (const RoundTrip& c : RoundTrips()) {
    SCOPED_TRACE(c.name);
    std::wstring path = Fixture(L"f.txt", c.bytes);
    // The guessing pass saves to the path that the second pass then loads, so both passes need the
    // file to come through a save unchanged.
    for (bool guess : {true, false}) {
      if (guess && !c.guessable) continue;
      PagePtr page = NewPage();
      // With guessing off, LoadFile gets an empty path and takes path, encoding and line ending
      // from the page, so all three must be set before the call.
      if (!guess) {
        page->encoding = c.encoding;
        page->lineEnding = c.lineEnding;
        page->file = path;
      }
      ASSERT_EQ(page->LoadFile(guess ? path : L"", guess), 1);
      EXPECT_EQ(page->encoding, c.encoding);
      EXPECT_EQ(page->lineEnding, c.lineEnding);
      EXPECT_EQ(page->GetText(), c.zone);
      EXPECT_FALSE(page->IsModified());
      EXPECT_EQ(page->file, path);
      EXPECT_EQ(page->name, L"f.txt");
      // Set by hand so that the check after the save proves that SaveFile clears the flag.
      page->SetModified(true);
      ASSERT_TRUE(page->SaveFile(L""));
      EXPECT_FALSE(page->IsModified());
      EXPECT_EQ(Hex(ReadBytes(path)), Hex(c.bytes));
    }
  }
}

TEST_F(PageLoad, NothingToLoadAndMissingFiles) {
  PagePtr page = NewPage();
  EXPECT_EQ(page->LoadFile(L"", true), 0);  // no file
  page->file = Fixture(L"a.txt", "abc");
  // The file exists this time, so the 0 is due to the flag.
  page->flags |= PF_NO_RELOAD;
  EXPECT_EQ(page->LoadFile(L"", false), 0);
  EXPECT_EQ(page->GetText(), L"");
  page->flags = 0;
  page->SetText(L"kept");
  // The program names the file first and then loads it.
  page->file = dir + L"\\missing.txt";
  EXPECT_EQ(page->LoadFile(L"", true), -2);
  EXPECT_EQ(page->GetText(), L"kept");
  EXPECT_EQ(page->name, L"missing.txt");
  // Loading another path that fails leaves the page naming the file it holds.
  page->file = dir + L"\\a.txt";
  page->name = L"a.txt";
  EXPECT_EQ(page->LoadFile(dir + L"\\nope.txt", true), -2);
  EXPECT_EQ(page->file, dir + L"\\a.txt");
  EXPECT_EQ(page->name, L"a.txt");
}

TEST_F(PageLoad, ABytesThatCannotBeDecodedAreAnErrorNotAnEmptyPage) {
  struct Case {
    const char* name;
    std::string bytes;
    int presetEncoding;  // -1: guessed
  } cases[] = {
      {"code page that does not exist", "text", 54321},
      {"utf-32 beyond U+10FFFF",
       BYTES("\xFF\xFE\0\0"
             "a\0\0\0\0\0\x11\0"),
       -1},
      {"a NUL the zone cannot hold", BYTES("a\0b"), 1252},
      {"utf-8 with mark, invalid late", "\xEF\xBB\xBF" + std::string(20000, 'a') + "\xFF", -1},
      {"utf-16 of odd length",
       BYTES("\xFF\xFE"
             "a\0b"),
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring path = Fixture(L"bad.txt", c.bytes);
    PagePtr page = NewPage();
    page->SetText(L"previous");
    page->SetModified(true);
    page->file = path;
    page->encoding = c.presetEncoding;
    page->lineEnding = 0;
    int result = page->LoadFile(L"", c.presetEncoding < 0);
    EXPECT_LT(result, 0);
    EXPECT_EQ(page->GetText(), L"previous");
    EXPECT_TRUE(page->IsModified());
    EXPECT_EQ(page->encoding, c.presetEncoding);
    // Nothing was written over the file.
    EXPECT_EQ(ReadBytes(path), c.bytes);
  }
}

// Bytes that are no UTF-8 open in the code page the guess gives for the first invalid byte,
// wherever it comes: early, or long after what the guess reads. Every byte is kept and an
// unchanged save writes them back.
TEST_F(PageLoad, InvalidUtf8OpensAlikeEarlyOrLate) {
  std::string accents;
  for (int i = 0; i < 40000; i++) accents += "\xC3\xA9";
  struct Case {
    const char* name;
    std::string bytes;
    int encoding;
    const char* defaultEncoding;  // configured, or null
  } cases[] = {
      {"late FF", accents + "\xFF\r\n", 1252, nullptr},
      {"early FF", "\xFF\r\n" + accents, 1252, nullptr},
      {"late after ascii", "\xC3\xA9" + std::string(20000, 'a') + "\xE9", 1252, nullptr},
      {"late 85", accents + "\x85", 437, nullptr},
      {"late A4", accents + "\xA4", 28605, nullptr},
      {"overlong early", "\xC0\x80" + accents, 1252, nullptr},
      {"ascii start, utf-8 default", std::string(20000, 'a') + "\xFF", 1252, "65001"},
      {"ascii start, utf-8 with mark default", std::string(20000, 'a') + "\xFF", 1252, "65002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageTestConfig().keyValues.clear();
    if (c.defaultEncoding) PageTestConfig().keyValues = {{"defaultEncoding", c.defaultEncoding}};
    std::wstring path = Fixture(L"late.txt", c.bytes);
    PagePtr page = NewPage();
    ASSERT_EQ(page->LoadFile(path, true), 1);
    EXPECT_EQ(page->encoding, c.encoding);
    EXPECT_EQ(page->GetText().size(), c.bytes.size());  // one character for every byte
    ASSERT_TRUE(page->SaveFile(L""));
    EXPECT_TRUE(ReadBytes(path) == c.bytes);
  }
}

TEST_F(PageLoad, GuessesAndConfiguredDefaults) {
  PageTestConfig().keyValues = {{"defaultTabWidth", "8"}};
  PagePtr page = NewPage();
  // Lines indented with tabs give mode 0, and the width of 8 comes from the configuration. In s.py
  // the indents are 2 and 4 spaces, which gives mode 2 and width 2 in spite of the configured 8.
  ASSERT_EQ(page->LoadFile(Fixture(L"t.c", "int f() {\r\n\treturn 0;\r\n\tx;\r\n}\r\n"), true), 1);
  EXPECT_EQ(page->indentationMode, 0);
  EXPECT_EQ(page->tabWidth, 8);
  ASSERT_EQ(page->LoadFile(Fixture(L"s.py", "if a:\n  b\n  c\n  if d:\n    e\n"), true), 1);
  EXPECT_EQ(page->indentationMode, 2);
  EXPECT_EQ(page->tabWidth, 2);
  EXPECT_EQ(page->lineEnding, LE_LF);
  // Out-of-range defaults fall back to the built-in ones.
  PageTestConfig().keyValues = {{"defaultTabWidth", "1000"}};
  ASSERT_EQ(page->LoadFile(Fixture(L"t2.c", "x\r\n"), true), 1);
  EXPECT_EQ(page->tabWidth, 4);
}

TEST_F(PageLoad, ParagraphSeparatorIsAnEmptyLine) {
  PagePtr page = NewPage();
  page->encoding = 65001;
  page->lineEnding = LE_LS;
  // E2 80 A9 is U+2029, which counts as two line ends: the zone holds "one", an empty line and
  // "two", so three lines.
  page->file = Fixture(L"p.txt", "one\xE2\x80\xA9two");
  ASSERT_EQ(page->LoadFile(L"", false), 1);
  EXPECT_EQ(page->GetLineCount(), 3);
  EXPECT_EQ(page->GetLine(1), L"");
}

TEST_F(PageLoad, LoadEventReplacesTheTextAndReloadKeepsTheAttributes) {
  PagePtr page = NewPage();
  std::wstring seen;
  auto c = page->load.connect([&](PagePtr, const std::wstring& t) {
    seen = t;
    return TextResult(L"replaced");
  });
  std::wstring path = Fixture(L"l.txt", "a\nb\n");
  ASSERT_EQ(page->LoadFile(path, true), 1);
  EXPECT_EQ(seen, L"a\r\nb\r\n");  // already with CR LF
  EXPECT_EQ(page->GetText(), L"replaced");
  c.disconnect();
  // Puts one record into the history so that its clearing by the reload can be seen.
  page->ReplaceTextRange(0, 0, L"!", false);
  EXPECT_EQ(page->undoHistory.size(), 1u);
  // C3 A9 is one character in UTF-8 but two in code page 1252, so the two characters in the text
  // show that the page's encoding was used.
  page->encoding = 1252;
  WriteBytes(path, "caf\xC3\xA9\n");
  ASSERT_EQ(page->LoadFile(L"", false), 1);
  EXPECT_EQ(page->encoding, 1252);  // not guessed again
  EXPECT_EQ(page->lineEnding, LE_LF);
  EXPECT_EQ(page->GetText(), L"caf\u00c3\u00a9\r\n");
  // The old text's undo offsets do not apply to the new one.
  EXPECT_TRUE(page->undoHistory.empty());
  EXPECT_EQ(page->undoPosition, 0);
}

TEST_F(PageLoad, LoadDataForBytesAtHand) {
  PagePtr page = NewPage();
  EXPECT_TRUE(page->LoadData("x\ny\n", true));
  EXPECT_EQ(page->GetText(), L"x\r\ny\r\n");
  EXPECT_EQ(page->lineEnding, LE_LF);
  // The bytes came from no file, so there is no file time to remember.
  EXPECT_EQ(page->fileTime, 0u);
}

// An encoding with a mark, configured as the default or kept by a reload, for bytes that lack
// the mark: every byte opens, the page takes the form without a mark, and an unchanged save
// writes the same bytes. Opened, reloaded, and from bytes at hand (standard input).
TEST_F(PageLoad, AMarkTheBytesLackIsNeitherCutNorAdded) {
  struct Case {
    const char* name;
    int mark, form;
    std::string bytes;
    std::wstring text;
  } cases[] = {
      {"utf-8", 65002, 65001, BYTES("\x03hello\r\n"), L"\x03hello\r\n"},
      {"utf-16le", 1202, 1200, BYTES("\x03hello\r\n"), L"\u6803\u6c65\u6f6c\u0a0d"},
      {"utf-16be", 1203, 1201, BYTES("\x03hello\r\n"), L"\u0368\u656c\u6c6f\u0d0a"},
      {"utf-32le", 12002, 12000, BYTES("h\x01\0\0i\x01\0\0"), L"\u0168\u0169"},
      {"utf-32be", 12003, 12001, BYTES("\0\0\x01h\0\0\x01i"), L"\u0168\u0169"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring path = Fixture(L"m.txt", c.bytes);
    PageTestConfig().keyValues = {{"defaultEncoding", std::to_string(c.mark)}};
    PagePtr page = NewPage();
    ASSERT_EQ(page->LoadFile(path, true), 1);
    EXPECT_EQ(page->encoding, c.form);
    EXPECT_EQ(page->GetText(), c.text);
    ASSERT_TRUE(page->SaveFile(L""));
    EXPECT_EQ(Hex(ReadBytes(path)), Hex(c.bytes));
    // A reload in the form with the mark, as a script's encoding or the menu sets it.
    int told = 0;
    auto seen = page->attrChange.connect([&](PagePtr, int code, morvi_any) { told += code == PA_ENCODING; });
    page->encoding = c.mark;
    ASSERT_EQ(page->LoadFile(L"", false), 1);
    EXPECT_EQ(page->encoding, c.form);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(page->GetText(), c.text);
    ASSERT_TRUE(page->SaveFile(L""));
    EXPECT_EQ(Hex(ReadBytes(path)), Hex(c.bytes));
    seen.disconnect();
    PagePtr input = NewPage();
    ASSERT_TRUE(input->LoadData(c.bytes, true));
    EXPECT_EQ(input->encoding, c.form);
    EXPECT_EQ(input->GetText(), c.text);
  }
}
