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
