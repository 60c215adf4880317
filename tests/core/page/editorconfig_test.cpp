#include "core/page/editorconfig.hpp"
#include "core/page/page.hpp"
#include <gtest/gtest.h>

TEST(EditorConfigGlob, MatchesTheWholeName) {
  // The glob and the path are compared as a whole, without regard to case. A number range compares
  // values and not characters: {1..3} takes 2 but not 12, and {3..120} takes 60 but not 060.
  struct Case {
    const wchar_t* glob;
    const wchar_t* path;
    bool match;
  } cases[] = {
      {L"*", L"a.txt", true},
      {L"*.c", L"foo.c", true},
      {L"*.c", L"foo.cpp", false},  // the whole name, not a part of it
      {L"*.c", L"FOO.C", true},     // letters in any case
      {L"*.{py,pyw}", L"a.PY", true},
      {L"*.{py,pyw}", L"a.pyw", true},
      {L"*.{py,pyw}", L"a.pyc", false},
      {L"{a,b{c,d}}.x", L"bd.x", true},
      {L"{a,b{c,d}}.x", L"b.x", false},
      {L"file{1..3}.txt", L"file2.txt", true},
      {L"file{1..3}.txt", L"file4.txt", false},
      {L"file{1..3}.txt", L"file12.txt", false},
      {L"v{-5..5}", L"v-3", true},
      {L"?.md", L"a.md", true},
      {L"?.md", L"ab.md", false},
      {L"[abc].h", L"b.h", true},
      {L"[!abc].h", L"b.h", false},
      {L"[!abc].h", L"d.h", true},
      {L"[a-f]x", L"Dx", true},
      {L"[a-f]x", L"gx", false},
      {L"a{b", L"ab", true},  // an unclosed brace takes the rest of the name
      {L"lib/*.js", L"lib/a.js", true},
      {L"lib/*.js", L"lib/sub/a.js", false},
      {L"lib/**.js", L"lib/sub/a.js", true},
      {L"**/test/*", L"src/test/x", true},
      {L"a\\*", L"a*", true},
      {L"a\\*", L"ab", false},
      {L"a\\", L"a\\", true},  // a trailing backslash stands for itself
      {L"a[", L"a[", true},
      {L"**/*.js", L"a.js", true},  // "**/" also stands for no folder
      {L"d/**/z.c", L"d/z.c", true},
      {L"d/**/z.c", L"d/x/y/z.c", true},
      {L"d/**/z.c", L"dz.c", false},
      {L"a**z.c", L"a/mn/z.c", true},
      {L"{3..120}", L"60", true},
      {L"{3..120}", L"060", false},  // a leading zero is not the number
      {L"{0..3}", L"0", true},
      {L"ab[/c", L"ab[/c", true},  // a '[' without ']' before '/' is text
      {L"a[b/]c", L"a[b/]c", true},
      {L"**/**/**/**/**/**/**/**/**/**/**/**/**/**/**/**/b",
       L"a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/c", false},
      {L"*a*a*a*a*a*a*a*a*a*a*a*b", L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
  };
  // The last two rows also guard the running time: they hold many stars and cannot match, so a
  // matcher that tried every way of sharing the text among the stars would practically not finish.
  for (const Case& c : cases) EXPECT_EQ(EditorConfigGlobMatch(c.glob, c.path), c.match) << c.glob << " ~ " << c.path;
}

TEST(EditorConfigGlob, SectionsWithoutSlashMatchTheFileNameInAnyFolder) {
  EXPECT_TRUE(EditorConfigSectionMatches(L"*.py", L"deep/er/a.py"));
  EXPECT_FALSE(EditorConfigSectionMatches(L"src/*.py", L"deep/src/a.py"));
  EXPECT_TRUE(EditorConfigSectionMatches(L"/src/*.py", L"src/a.py"));
  EXPECT_TRUE(EditorConfigSectionMatches(L"src/*.py", L"src/a.py"));
  EXPECT_TRUE(EditorConfigSectionMatches(L"a**z.c", L"amn/z.c"));  // "**" takes folders
  EXPECT_FALSE(EditorConfigSectionMatches(L"a*z.c", L"amn/z.c"));
  EXPECT_TRUE(EditorConfigSectionMatches(L"ab[/c", L"ab[/c"));  // its '/' makes it a path glob
  EXPECT_FALSE(EditorConfigSectionMatches(L"ab[/c", L"x/ab[/c"));
  EXPECT_FALSE(EditorConfigSectionMatches(L"", L"a"));
}

TEST(EditorConfigValues, KeysAndTheirValues) {
  IniFile p;
  // With no properties at all the given value comes back.
  EXPECT_EQ(EditorConfigLineEnding(p, 7), 7);
  struct {
    const char* value;
    int expected;
  } eol[] = {{"lf", LE_LF}, {"CRLF", LE_CRLF}, {"Cr", LE_CR}, {"rs", LE_RS}, {"LS", LE_LS}, {"nl", 9}};
  for (auto& c : eol) {
    // Assigning replaces the whole map, so no key of the case before is left.
    p.keyValues = {{"end_of_line", c.value}};
    EXPECT_EQ(EditorConfigLineEnding(p, 9), c.expected) << c.value;
  }
  struct {
    const char* value;
    int expected;
  } charset[] = {{"latin1", 1252},   {"Latin-1", 1252},  {"UTF-8", 65001},     {"utf8", 65001},
                 {"utf-16le", 1200}, {"utf-16be", 1201}, {"utf-8-bom", 65002}, {"utf-16", 99}};
  for (auto& c : charset) {
    p.keyValues = {{"charset", c.value}};
    // The plain utf-16 names no byte order and is not accepted, so the given 99 comes back. The
    // mark makes a difference too: utf-8 is 65001, utf-8-bom is 65002.
    EXPECT_EQ(EditorConfigEncoding(p, 99), c.expected) << c.value;
  }
  p.keyValues = {{"indent_style", "Tab"}};
  // 0 stands for tabs and a positive number for that many spaces.
  EXPECT_EQ(EditorConfigIndentStyle(p, 5), 0);
  p.keyValues = {{"indent_style", "space"}};
  EXPECT_EQ(EditorConfigIndentStyle(p, 5), 5);  // a space page keeps its size
  // The page used tabs and has no size to keep, so the third argument supplies it.
  EXPECT_EQ(EditorConfigIndentStyle(p, 0, 3), 3);
  p.keyValues = {{"_mv_auto_indent", "false"},
                 {"_mv_smart_home", "off"},
                 {"_mv_safe_indent", "true"},
                 {"_mv_auto_line_break", "on"}};
  // A flag is set only for a feature that is switched off, by false or off. The safe indent is on
  // and adds nothing, and the line break has its own function.
  EXPECT_EQ(EditorConfigFlagsOff(p), PF_NO_AUTO_INDENT | PF_NO_SMART_HOME);
  EXPECT_TRUE(EditorConfigAutoLineBreak(p));
}

TEST(EditorConfigValues, IndentSizeAndTabWidth) {
  struct Case {
    std::multimap<std::string, std::string> keys;
    int mode, tab;  // before
    int wantMode, wantTab;
  } cases[] = {
      {{{"indent_size", "3"}}, 1, 4, 3, 3},
      {{{"indent_size", "3"}, {"tab_width", "8"}}, 1, 4, 3, 8},
      {{{"indent_size", "3"}}, 0, 4, 0, 3},                        // tab mode: the size is the tab width
      {{}, 1, 4, 1, 1},                                            // space without a size: one space
      {{}, 0, 8, 0, 8},                                            // tab mode keeps its width
      {{{"indent_size", "1000000000"}}, 2, 4, 2, 2},               // out of range: ignored
      {{{"indent_size", "0"}, {"tab_width", "9"}}, 0, 4, 0, 4},    // out of range: ignored
      {{{"indent_size", "tab"}, {"tab_width", "6"}}, 1, 4, 6, 6},  // the tab width
      {{{"indent_size", "tab"}}, 0, 5, 0, 5},
      {{{"indent_size", "0x4"}}, 2, 2, 4, 4},  // base detection
  };
  for (const Case& c : cases) {
    IniFile p;
    p.keyValues = c.keys;
    int mode = c.mode, tab = c.tab;
    // Both numbers go in as the page's settings and come out changed. With spaces, a missing tab
    // width follows the indent size: size 3 turns 1 and 4 into 3 and 3, while a tab_width of 8
    // gives 3 and 8. An ignored size leaves mode 2 as it is, and the tab width still follows it,
    // from 4 to 2.
    EditorConfigIndentSizeAndTabWidth(p, mode, tab, true);
    // The case number is the distance from the start of the array, so c has to stay a reference.
    EXPECT_EQ(mode, c.wantMode) << "case " << (&c - cases);
    EXPECT_EQ(tab, c.wantTab) << "case " << (&c - cases);
  }
}

TEST(EditorConfigValues, FileNameOf) {
  EXPECT_EQ(FileNameOf(L"C:\\a\\b.txt"), L"b.txt");
  EXPECT_EQ(FileNameOf(L"dir/c.txt"), L"c.txt");
  EXPECT_EQ(FileNameOf(L"plain"), L"plain");
  // A path that ends in a separator has no file name.
  EXPECT_EQ(FileNameOf(L"C:\\a\\"), L"");
}

// Sections that would cost unbounded work match nothing, and cost little: the budget, the depth
// and the length limits end them. Each row is a hostile or minimal name that once grew without
// bound or kept a legitimate match from being found.
TEST(EditorConfigGlob, HostileSectionsMatchNothingAndLegitimateOnesStillMatch) {
  struct Case {
    const char* name;
    std::wstring section;
    const wchar_t* path;
    bool match;
  } cases[] = {
      {"64 KiB of nested unclosed braces", std::wstring(65536, L'{') + L"a", L"a", false},
      {"nested unclosed braces under the length limit", std::wstring(4000, L'{') + L"a", L"a", false},
      {"deeply nested closed braces", std::wstring(2000, L'{') + L"a" + std::wstring(2000, L'}'), L"a", false},
      {"brackets that never close", std::wstring(4000, L'['), L"x", false},
      {"stars against a long name", L"*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b", L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
       false},
      {"a few nested braces", L"{{{a}}}.txt", L"a.txt", true},
      {"many alternatives", L"{" + std::wstring(1000, L'x') + L",b}.c", L"b.c", true},
      {"the longest name allowed", std::wstring(4090, L'?') + L".txt", nullptr, true},
  };
  const std::wstring longName = std::wstring(4090, L'n') + L".txt";
  for (const Case& c : cases) {
    EXPECT_EQ(EditorConfigSectionMatches(c.section, c.path ? c.path : longName), c.match) << c.name;
  }
}
