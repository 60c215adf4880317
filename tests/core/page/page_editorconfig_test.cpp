#include "core/page/editorconfig.hpp"
#include "core/text/strings.hpp"
#include "tests/support/page_fixture.hpp"

class PageEditorConfig : public PageTest {
 protected:
  void Tree() {
    // Above the root: must never apply.
    Fixture(L".editorconfig", "[*]\nend_of_line = rs\ncharset = utf-16be\n");
    Fixture(L"proj\\.editorconfig",
            "root = true\n[*]\nend_of_line = lf\nindent_style = space\nindent_size = 3\n"
            "[*.{py,pyw}]\nindent_size = 2\n[file{1..3}.txt]\ntab_width = 8\n[big.txt]\nindent_size = 1000000000\n"
            "[lib/**.js]\nindent_size = 4\n[lib2/*.js]\nindent_size = 5\n");
    Fixture(L"proj\\sub\\.editorconfig",
            "[*.py]\nindent_size = 4\ncharset = utf-8\n_mv_smart_home = false\n_mv_auto_indent = no\n"
            "[tabbed.txt]\nindent_style = tab\nindent_size = tab\ntab_width = 6\n");
    Fixture(L"proj\\sub\\wrap\\.editorconfig", "[*]\n_mv_auto_line_break = true\n_mv_safe_indent = false\n");
    Fixture(L"proj\\deep\\.editorconfig", "root = true\n[*]\nend_of_line = cr\n");
  }
};

TEST_F(PageEditorConfig, TreesOfFilesFromTheFoldersUpward) {
  Tree();
  struct Case {
    const wchar_t* file;
    int lineEnding, encoding, mode, tab;
    PageFlags flagsOn;
  } cases[] = {
      {L"proj\\x.txt", LE_LF, 1252, 3, 3, 0},
      {L"proj\\file2.txt", LE_LF, 1252, 3, 8, 0},
      {L"proj\\file4.txt", LE_LF, 1252, 3, 3, 0},
      {L"proj\\s.PY", LE_LF, 1252, 2, 2, 0},
      {L"proj\\big.txt", LE_LF, 1252, 3, 3, 0},  // a size out of range is ignored
      {L"proj\\lib\\a\\b.js", LE_LF, 1252, 4, 4, 0},
      {L"proj\\x\\lib2\\b.js", LE_LF, 1252, 3, 3, 0},  // a path glob is relative to its file's folder
      {L"proj\\sub\\m.py", LE_LF, 65001, 4, 4, PF_NO_SMART_HOME | PF_NO_AUTO_INDENT},
      {L"proj\\sub\\tabbed.txt", LE_LF, 1252, 0, 6, 0},
      {L"proj\\sub\\wrap\\w.txt", LE_LF, 1252, 3, 3, PF_AUTO_LINE_BREAK | PF_NO_SAFE_INDENT},
      {L"proj\\deep\\z.txt", LE_CR, 1252, 0, 4, 0},  // its own root hides the folders above
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.file));
    PagePtr page = NewPage();
    ASSERT_EQ(page->LoadFile(Fixture(c.file, "line one\r\nline two\r\n"), true), 1);
    EXPECT_EQ(page->lineEnding, c.lineEnding);
    EXPECT_EQ(page->encoding, c.encoding);
    EXPECT_EQ(page->indentationMode, c.mode);
    EXPECT_EQ(page->tabWidth, c.tab);
    EXPECT_EQ(page->flags, c.flagsOn);
    if (c.flagsOn & PF_AUTO_LINE_BREAK) {
      EXPECT_FALSE(GetWindowLongW(page->zone, GWL_STYLE) & WS_HSCROLL);
    }
    // The text stays as decoded.
    EXPECT_EQ(page->GetText(), L"line one\r\nline two\r\n");
  }
}

TEST_F(PageEditorConfig, ModesOfTheOverride) {
  Fixture(L"m\\.editorconfig", "root = true\n[*]\ncharset = utf-16le\nend_of_line = lf\n");
  const std::string bytes("a\0\n\0b\0", 6);
  // 2: no guessing, the properties decide before decoding.
  PageTestConfig().keyValues = {{"editorConfigOverride", "2"}};
  PagePtr page = NewPage();
  ASSERT_EQ(page->LoadFile(Fixture(L"m\\u.txt", bytes), true), 1);
  EXPECT_EQ(page->encoding, 1200);
  EXPECT_EQ(page->lineEnding, LE_LF);
  EXPECT_EQ(page->GetText(), L"a\r\nb");
  ASSERT_TRUE(page->SaveFile(L""));
  EXPECT_EQ(ReadBytes(page->file), bytes);
  // 0: no .editorconfig at all.
  PageTestConfig().keyValues = {{"editorConfigOverride", "0"}};
  page = NewPage();
  ASSERT_EQ(page->LoadFile(Fixture(L"m\\v.txt", "p\r\nq\r\n"), true), 1);
  EXPECT_EQ(page->encoding, 1252);
  EXPECT_EQ(page->lineEnding, LE_CRLF);
  EXPECT_TRUE(page->editorConfig.keyValues.empty());
  // 2 with no properties: the configured defaults.
  PageTestConfig().keyValues = {{"editorConfigOverride", "2"},
                                {"defaultEncoding", "65001"},
                                {"defaultLineEnding", "2"},
                                {"defaultIndentationMode", "4"}};
  page = NewPage();
  ASSERT_EQ(page->LoadFile(Fixture(L"n\\w.txt", "caf\xC3\xA9\rx"), true), 1);
  EXPECT_EQ(page->encoding, 65001);
  EXPECT_EQ(page->lineEnding, LE_CR);
  EXPECT_EQ(page->indentationMode, 4);
  EXPECT_EQ(page->GetText(), L"caf\u00e9\r\nx");
}

// Rules files written for other editors rely on; each case in a folder of its own.
TEST_F(PageEditorConfig, RulesOfTheStandardThroughARealLoad) {
  struct Entry {
    const wchar_t* name;
    const char* text;
  };
  struct Case {
    std::vector<Entry> tree;
    const wchar_t* file;
    int mode, tab;
    const char* key;    // a property and the value the page holds, null for none
    const char* value;  // null: the key must be absent
    const char* content;
  };
  const char* plain = "line one\r\nline two\r\n";
  const char* twoSpaces = "if a:\r\n  b\r\n";
  const char* js = "root = true\n[**/*.js]\nindent_style = space\nindent_size = 2\n";
  const char* cs = "root = true\n[src/**/*.cs]\nindent_style = space\nindent_size = 3\n";
  const char* dz = "root = true\n[d/**/z.c]\nindent_style = space\nindent_size = 5\n";
  const char* az = "root = true\n[a**z.c]\nindent_style = space\nindent_size = 6\n";
  const char* range = "root = true\n[f{3..120}.txt]\nindent_style = space\nindent_size = 2\n";
  const char* bracket = "root = true\n[ab[/c]\nindent_style = space\nindent_size = 7\n";
  const char* upper = "ROOT = True\n[*]\nIndent_Style = Space\nIndent_Size = 3\nTab_Width = 6\nEnd_Of_Line = LF\n";
  const char* spaceOnly = "root = true\n[*]\nindent_style = space\n";
  const char* farther = "root = true\n[*]\nindent_style = space\nindent_size = 5\ncharset = utf-8\n";
  const char* earlier = "root = true\n[*]\nindent_style = space\nindent_size = 2\n[*.txt]\nindent_size = UNSET\n";
  Case cases[] = {
      // "**/" matches no folder as well as several.
      {{{L".editorconfig", js}}, L"a.js", 2, 2, nullptr, nullptr, plain},
      {{{L".editorconfig", js}}, L"x\\y\\a.js", 2, 2, nullptr, nullptr, plain},
      {{{L".editorconfig", cs}}, L"src\\Program.cs", 3, 3, nullptr, nullptr, plain},
      {{{L".editorconfig", cs}}, L"Program.cs", 0, 4, nullptr, nullptr, plain},
      {{{L".editorconfig", dz}}, L"d\\z.c", 5, 5, nullptr, nullptr, plain},
      {{{L".editorconfig", az}}, L"a\\z.c", 6, 6, nullptr, nullptr, plain},
      {{{L".editorconfig", az}}, L"amn\\z.c", 6, 6, nullptr, nullptr, plain},
      {{{L".editorconfig", az}}, L"a\\mn\\z.c", 6, 6, nullptr, nullptr, plain},
      {{{L".editorconfig", az}}, L"b\\z.c", 0, 4, nullptr, nullptr, plain},
      // "unset" removes what a farther file or an earlier section set: the guess decides.
      {{{L".editorconfig", farther}, {L"sub\\.editorconfig", "[*]\nindent_size = unset\n"}},
       L"sub\\f.txt",
       2,
       2,
       "indent_size",
       nullptr,
       twoSpaces},
      {{{L".editorconfig", farther}, {L"sub\\.editorconfig", "[*]\ncharset = unset\n"}},
       L"sub\\g.txt",
       5,
       5,
       "charset",
       nullptr,
       plain},
      {{{L".editorconfig", earlier}}, L"h.txt", 4, 4, "indent_size", nullptr, plain},
      // Names and the standard's values in any case; root too.
      {{{L".editorconfig", "[*]\n_mv_smart_home = false\n"}, {L"r\\.editorconfig", upper}},
       L"r\\u.txt",
       3,
       6,
       "_mv_smart_home",
       nullptr,
       plain},
      {{{L".editorconfig", upper}}, L"v.txt", 3, 6, "indent_style", "space", plain},
      {{{L".editorconfig", upper}}, L"w.txt", 3, 6, "end_of_line", "lf", plain},
      // A number in a range is written without a leading zero.
      {{{L".editorconfig", range}}, L"f60.txt", 2, 2, nullptr, nullptr, plain},
      {{{L".editorconfig", range}}, L"f060.txt", 0, 4, nullptr, nullptr, plain},
      // An unclosed '[' before '/' is text, and the '/' makes the section a path.
      {{{L".editorconfig", bracket}}, L"ab[\\c", 7, 7, nullptr, nullptr, plain},
      {{{L".editorconfig", bracket}}, L"c", 0, 4, nullptr, nullptr, plain},
      // space without indent_size keeps the guessed size, or the configured one.
      {{{L".editorconfig", spaceOnly}}, L"s.py", 2, 2, nullptr, nullptr, twoSpaces},
      {{{L".editorconfig", spaceOnly}}, L"t.py", 4, 4, nullptr, nullptr, plain},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::wstring folder = L"case" + std::to_wstring(n++) + L"\\";
    SCOPED_TRACE(WideToUtf8(folder + c.file));
    for (const Entry& e : c.tree) Fixture(folder + e.name, e.text);
    PagePtr page = NewPage();
    ASSERT_EQ(page->LoadFile(Fixture(folder + c.file, c.content), true), 1);
    EXPECT_EQ(page->indentationMode, c.mode);
    EXPECT_EQ(page->tabWidth, c.tab);
    if (c.key) {
      const std::string* value = page->editorConfig.first(c.key);
      if (c.value) {
        ASSERT_TRUE(value);
        EXPECT_EQ(*value, c.value);
      } else {
        EXPECT_FALSE(value);
      }
    }
  }
  // The configured indentation size when indent_style space meets a file that guesses tabs.
  PageTestConfig().keyValues = {{"defaultIndentationMode", "0"}, {"defaultTabWidth", "8"}};
  Fixture(L"conf\\.editorconfig", "root = true\n[*]\nindent_style = space\n");
  PagePtr page = NewPage();
  ASSERT_EQ(page->LoadFile(Fixture(L"conf\\t.txt", "\tx\r\n"), true), 1);
  EXPECT_EQ(page->indentationMode, 8);
}

TEST_F(PageEditorConfig, AWrappedLoadGivesTheTextToAZoneThatWrapsAlready) {
  Fixture(L"wrap\\.editorconfig", "root = true\n[*]\n_mv_auto_line_break = true\n");
  PagePtr page = NewPage();
  HWND zoneAtLoad = nullptr;
  auto c = page->load.connect([&](PagePtr p, const std::wstring&) {
    zoneAtLoad = p->zone;
    EXPECT_FALSE(GetWindowLongW(p->zone, GWL_STYLE) & WS_HSCROLL);
    return TextResult();
  });
  ASSERT_EQ(page->LoadFile(Fixture(L"wrap\\w.txt", "some text\r\n"), true), 1);
  EXPECT_EQ(page->zone, zoneAtLoad);  // not re-created after the text
  EXPECT_TRUE(page->flags & PF_AUTO_LINE_BREAK);
  EXPECT_EQ(page->GetText(), L"some text\r\n");
  // A file the zone cannot hold (a U+0000) leaves the page as it was.
  PageTestConfig().keyValues = {{"editorConfigOverride", "2"}};
  Fixture(L"bad\\.editorconfig", "root = true\n[*]\n_mv_auto_line_break = true\ncharset = utf-8\n");
  page = NewPage();
  EXPECT_LT(page->LoadFile(Fixture(L"bad\\b.txt", std::string("a\0b", 3)), true), 0);
  EXPECT_FALSE(page->flags & PF_AUTO_LINE_BREAK);
  EXPECT_TRUE(GetWindowLongW(page->zone, GWL_STYLE) & WS_HSCROLL);
}

// A hostile section in a folder above the file costs little, matches nothing, and leaves the
// other sections and the load as they would be without it.
TEST_F(PageEditorConfig, AHostileSectionLeavesTheOthersWorking) {
  Fixture(L"h\\.editorconfig", "root = true\n[" + std::string(65536, '{') + "*]\nindent_size = 7\n[" +
                                   std::string(4000, '{') +
                                   "*]\ntab_width = 6\n[*.txt]\nindent_style = space\n"
                                   "indent_size = 3\n");
  PagePtr page = NewPage();
  ASSERT_EQ(page->LoadFile(Fixture(L"h\\a.txt", "x\r\n"), true), 1);
  EXPECT_EQ(page->indentationMode, 3);
  EXPECT_EQ(page->tabWidth, 3);
  EXPECT_EQ(page->GetText(), L"x\r\n");
}
