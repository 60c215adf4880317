/*
 * Checks the text helpers: bounded formatting, replacing, splitting, list lookup, modifier keys
 * and the choice between a translated format and its key. Most of them depend on their arguments
 * alone and are driven by tables or direct comparisons. The modifier test is the exception, since
 * it has to change the calling thread's keyboard state and put it back afterwards.
 */
#include "core/text/strings.hpp"
#include "core/text/text_utils.hpp"
#include <gtest/gtest.h>
#include <windows.h>

namespace {
std::string Name(const char* n) { return n; }

// ---- bounded formatting ----

TEST(Snwprintf, WindowsRulesAndLimit) {
  // The limit counts characters of the result without any terminator, so limit 5 keeps five
  // characters of abcdefgh and limit 3 keeps abc whole. In these wide formats %s takes a wide
  // string and %S a narrow one. A limit of zero or less gives an empty string.
  EXPECT_EQ(snwprintf(10, L"%d", 42), L"42");
  EXPECT_EQ(snwprintf(5, L"%s", L"abcdefgh"), L"abcde");
  EXPECT_EQ(snwprintf(3, L"%s", L"abc"), L"abc");
  EXPECT_EQ(snwprintf(512, L"Li %d, Col %d.", 12, 5), L"Li 12, Col 5.");
  EXPECT_EQ(snwprintf(512, L"%s|%ls|%S|%hs", L"w1", L"w2", "n1", "n2"), L"w1|w2|n1|n2");
  EXPECT_EQ(snwprintf(512, L"%s has been modified", L"C:\\\u00e9t\u00e9.txt"),
            L"C:\\\u00e9t\u00e9.txt has been modified");
  EXPECT_EQ(snwprintf(0, L"%d", 1), L"");
  EXPECT_EQ(snwprintf(-4, L"%d", 1), L"");
}

// Unlike snwprintf, the limit here includes the terminator: limit 5 leaves four characters, so
// abcd fits at 5 but is cut to abc at 4.
TEST(Snsprintf, KeepsRoomForTerminator) {
  EXPECT_EQ(snsprintf(5, "%s", "abcdefgh"), "abcd");
  EXPECT_EQ(snsprintf(5, "%s", "abcd"), "abcd");
  EXPECT_EQ(snsprintf(4, "%s", "abcd"), "abc");
  EXPECT_EQ(snsprintf(64, "Page@%d-%s", 7, "x"), "Page@7-x");
  EXPECT_EQ(snsprintf(0, "%d", 1), "");
}

// ---- replace-all ----

struct ReplaceCase {
  const char* name;
  std::wstring text;
  // Each pair is applied to the whole result of the pair before it. For ab, replacing a by b gives
  // bb, and replacing b by c then gives cc. Within one pair the search goes left to right and
  // continues behind the inserted text, so replacing a by aa ends.
  std::vector<std::pair<std::wstring, std::wstring>> pairs;
  std::wstring result;
};

class StrReplace : public testing::TestWithParam<ReplaceCase> {};

TEST_P(StrReplace, AppliesPairsInOrder) {
  EXPECT_EQ(str_replace(GetParam().text, GetParam().pairs), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StrReplace,
    testing::Values(ReplaceCase{"no_overlap", L"aaa", {{L"aa", L"b"}}, L"ba"},
                    ReplaceCase{"later_pair_sees_earlier", L"ab", {{L"a", L"b"}, {L"b", L"c"}}, L"cc"},
                    ReplaceCase{"inserted_not_rescanned", L"a", {{L"a", L"aa"}}, L"aa"},
                    ReplaceCase{"empty_search_ignored", L"abc", {{L"", L"x"}}, L"abc"},
                    ReplaceCase{"to_empty", L"a-b-c", {{L"-", L""}}, L"abc"},
                    ReplaceCase{"no_pairs", L"abc", {}, L"abc"}, ReplaceCase{"empty_text", L"", {{L"a", L"b"}}, L""}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return Name(info.param.name); });

// ---- splitting ----

struct SplitCase {
  const char* name;
  std::string text;
  // A set of single characters, each of which separates on its own, not one separator string.
  std::string delimiters;
  // When true, a run of delimiters counts as one separator. The ends still count: a leading or
  // trailing run leaves an empty part there, so two breaks before a give an empty part and then a.
  // Empty text gives one empty part in both modes.
  bool merge;
  std::vector<std::string> parts;
};

class SplitAny : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitAny, NarrowAndWideAgree) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(splitAny(c.text, c.delimiters, c.merge), c.parts);
  // Widening character by character is enough because the table holds only ASCII text; the wide
  // overload must then split at the same places.
  std::wstring wtext(c.text.begin(), c.text.end()), wdelims(c.delimiters.begin(), c.delimiters.end());
  std::vector<std::wstring> wparts;
  for (const std::string& p : c.parts) wparts.emplace_back(p.begin(), p.end());
  EXPECT_EQ(splitAny(wtext, wdelims, c.merge), wparts);
}

INSTANTIATE_TEST_SUITE_P(Table, SplitAny,
                         testing::Values(SplitCase{"adjacent_give_empty", "a\n\nb", "\n", false, {"a", "", "b"}},
                                         SplitCase{"merged", "a\n\nb", "\n", true, {"a", "b"}},
                                         SplitCase{"empty_text", "", "\n", false, {""}},
                                         SplitCase{"empty_text_merged", "", "\n", true, {""}},
                                         SplitCase{"trailing", "a\n", "\n", false, {"a", ""}},
                                         SplitCase{"leading_merged", "\n\na", "\n", true, {"", "a"}},
                                         SplitCase{"trailing_merged", "a\r\n", "\n\r", true, {"a", ""}},
                                         SplitCase{"any_of_set", "a\nb\r", "\r\n", false, {"a", "b", ""}},
                                         SplitCase{
                                             "blanks_and_plus", "Ctrl+ Shift+F1", "+ ", true, {"Ctrl", "Shift", "F1"}},
                                         SplitCase{"no_delimiter", "abc", ",", false, {"abc"}}),
                         [](const testing::TestParamInfo<SplitCase>& info) { return Name(info.param.name); });

// ---- lookup ----

TEST(IndexOf, ExactBytewise) {
  // The duplicate entry shows that the first match wins. The second argument is what comes back
  // when nothing matches, which is why the empty list gives 99.
  std::vector<std::string> list{"latin1", "utf-8", "utf-8"};
  EXPECT_EQ(IndexOf("utf-8", -1, list), 1);
  EXPECT_EQ(IndexOf("UTF-8", -1, list), -1);
  EXPECT_EQ(IndexOf("x", 99, {}), 99);
}

// ---- modifier keys ----

TEST(GetKeyModifiers, ReadsTheThreadsKeyState) {
  // The combined masks are built from 0x200 for Ctrl, 0x400 for Shift and 0x800 for Alt, so all
  // three together give 0xE00.
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // gives the thread its input state
  // Holds the state found at the start, so that the keys faked below do not stay down for later
  // tests on this thread.
  BYTE saved[256];
  ASSERT_TRUE(GetKeyboardState(saved));
  struct Case {
    std::vector<int> keys;
    int mask;
  } cases[] = {{{}, 0}, {{VK_CONTROL, VK_SHIFT}, 0x600}, {{VK_MENU}, 0x800}, {{VK_CONTROL, VK_SHIFT, VK_MENU}, 0xE00}};
  for (const Case& c : cases) {
    // Starting from all zeros releases the keys of the previous case and any that are really held
    // during the run.
    BYTE state[256] = {};
    // The high bit of a key's byte marks it as pressed.
    for (int k : c.keys) state[k] = 0x80;
    ASSERT_TRUE(SetKeyboardState(state));
    EXPECT_EQ(GetKeyModifiers(), c.mask);
  }
  SetKeyboardState(saved);
}

// ---- translated formats ----

struct FormatCase {
  const char* name;
  std::wstring key;
  std::wstring translated;
  // True only when the translation takes the same arguments in the same order as the key. Flags
  // and a fixed width may differ, but a star width reads one more argument and is refused. A
  // mismatch such as %s for %d would make the formatter take a number for a pointer, so the key is
  // used instead.
  bool useTranslation;
};

class FormatOrKeyTable : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatOrKeyTable, UsesTranslationOnlyWhenArgumentsMatch) {
  const FormatCase& c = GetParam();
  // The result is always one of the two inputs, unchanged; no arguments are formatted here.
  EXPECT_EQ(FormatOrKey(c.translated, c.key), c.useTranslation ? c.translated : c.key);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatOrKeyTable,
                         testing::Values(FormatCase{"same", L"Li %d, Col %d.", L"Ligne %d, col. %d.", true},
                                         FormatCase{"no_conversions", L"Find", L"Chercher", true},
                                         FormatCase{"percent_literal", L"%d%%", L"%d %%", true},
                                         FormatCase{"int_kinds_alike", L"%d", L"%i", true},
                                         FormatCase{"flags_width_free", L"%s: %d", L"%-20s : %05d", true},
                                         FormatCase{"string_for_int", L"Li %d", L"Li %s", false},
                                         FormatCase{"extra_conversion", L"%s", L"%s %s", false},
                                         FormatCase{"missing_conversion", L"%s", L"plain", false},
                                         FormatCase{"swapped", L"%s %d", L"%d %s", false},
                                         FormatCase{"narrow_for_wide", L"%s", L"%S", false},
                                         FormatCase{"star_width", L"%d", L"%*d", false},
                                         FormatCase{"writes_memory", L"%d", L"%n", false},
                                         FormatCase{"positional", L"%s", L"%1$s", false},
                                         FormatCase{"dangling_percent", L"%d", L"%d %", false}),
                         [](const testing::TestParamInfo<FormatCase>& info) { return Name(info.param.name); });
}  // namespace
