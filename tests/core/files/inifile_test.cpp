#include "core/files/inifile.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>
#include <windows.h>

namespace {
// Every entry of the store and of its sections, one "section|key=value" per line, in order.
std::string Dump(const IniFile& store) {
  // Goes one level deep: sections inside sections are not listed, so a test that needs them has to
  // look them up itself.
  std::string out;
  for (const auto& kv : store.keyValues) out += "|" + kv.first + "=" + kv.second + "\n";
  for (const auto& sec : store.sectionList)
    for (const auto& kv : sec.second->keyValues) out += sec.first + "|" + kv.first + "=" + kv.second + "\n";
  return out;
}

struct ParseCase {
  const char* name;
  std::string text;
  std::string dump;
};

class IniParse : public testing::TestWithParam<ParseCase> {};

TEST_P(IniParse, ReadsLinesAsTheFormatSays) {
  IniFile store;
  IniParseText(store, GetParam().text);
  EXPECT_EQ(Dump(store), GetParam().dump);
  // The sections are kept both as a list and as an index, and the two must stay equal in number.
  EXPECT_EQ(store.sectionList.size(), store.sectionIndex.size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, IniParse,
    testing::Values(ParseCase{"blanks_trimmed", " \tkey = value \r\n", "|key=value\n"},
                    ParseCase{"first_equals_splits", "key=a=b", "|key=a=b\n"}, ParseCase{"empty_key", "=x", "|=x\n"},
                    ParseCase{"empty_value", "k=", "|k=\n"}, ParseCase{"no_equals_ignored", "just text\nk=1", "|k=1\n"},
                    ParseCase{"comments_whole_lines_only", "#a=1\n;b=2\nx=1 ; text", "|x=1 ; text\n"},
                    ParseCase{"cr_lf_and_lf_alike", "a=1\r\nb=2\nc=3\r", "|a=1\n|b=2\n|c=3\n"},
                    ParseCase{"cr_alone_ends_a_line", "maxRecentFiles=5\rreloadLastFilesMode=2\r",
                              "|maxRecentFiles=5\n|reloadLastFilesMode=2\n"},
                    ParseCase{"cr_alone_in_sections", "[*.py]\rindent_size=4\r[*.c]\rindent_style=tab",
                              "*.py|indent_size=4\n*.c|indent_style=tab\n"},
                    ParseCase{"lf_cr_is_two_line_ends", "a=1\n\rb=2", "|a=1\n|b=2\n"},
                    ParseCase{"keys_sorted_bytewise", "b=1\na=2\nab=3\n\xC3\xA9=4\nZ=5",
                              "|Z=5\n|a=2\n|ab=3\n|b=1\n|\xC3\xA9=4\n"},
                    ParseCase{"equal_keys_keep_order", "k=2\nk=1\nk=3", "|k=2\n|k=1\n|k=3\n"},
                    ParseCase{"section_trimmed", "[ sec ]\na=1", "sec|a=1\n"},
                    ParseCase{"header_without_entry_creates_nothing", "a=1\n[sec]", "|a=1\n"},
                    ParseCase{"text_after_bracket_ignored", "[a]b\nk=1", "a|k=1\n"},
                    ParseCase{"last_bracket_closes", "[a]]\nk=1", "a]|k=1\n"},
                    ParseCase{"unclosed_header_ignored", "[s]\nk=1\n[abc\nj=2", "s|j=2\ns|k=1\n"},
                    ParseCase{"empty_header_is_top_level", "[s]\nk=1\n[]\nj=2", "|j=2\ns|k=1\n"},
                    ParseCase{"section_met_again_continues", "[s]\nk=1\n[t]\nx=0\n[s]\nk=2", "s|k=1\ns|k=2\nt|x=0\n"},
                    ParseCase{"bom_stays_in_first_line", "\xEF\xBB\xBF[x]\nk=1", "|k=1\n"},
                    ParseCase{"bom_part_of_first_key", "\xEF\xBB\xBFk=1", "|\xEF\xBB\xBFk=1\n"},
                    ParseCase{"empty_text", "", ""}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

struct GetterCase {
  const char* name;
  const char* value;  // null: the key is missing
  bool asBool;
  int asInt;
};

class IniGetters : public testing::TestWithParam<GetterCase> {};

TEST_P(IniGetters, ReadTheFirstValue) {
  const GetterCase& c = GetParam();
  IniFile store;
  if (c.value) {
    store.keyValues.emplace("k", c.value);
    // A multimap puts an equal key after those already there, so "later" is the second value and
    // none of the getters may return it.
    store.keyValues.emplace("k", "later");
  }
  EXPECT_EQ(store.getBool("k", false), c.asBool);
  // The default of 7 separates a missing key from unreadable text: the first gives 7, while "abc"
  // gives 0.
  EXPECT_EQ(store.getInt("k", 7), c.asInt);
  EXPECT_EQ(store.getString("k", "def"), c.value ? c.value : "def");
}

// The true cases are "TRUE", "On" and "1"; "yes", "2" and " 1" with its blank are false. Numbers
// take their base from the prefix, so "0x10" is 16 and "010" is 8. Reading stops at the first
// character that does not fit, so "12abc" is 12, and a number too large is held at 2147483647.
INSTANTIATE_TEST_SUITE_P(Table, IniGetters,
                         testing::Values(GetterCase{"TRUE", "TRUE", true, 0}, GetterCase{"On", "On", true, 0},
                                         GetterCase{"one", "1", true, 1}, GetterCase{"yes", "yes", false, 0},
                                         GetterCase{"two", "2", false, 2}, GetterCase{"blank_one", " 1", false, 1},
                                         GetterCase{"empty", "", false, 0}, GetterCase{"hex", "0x10", false, 16},
                                         GetterCase{"octal", "010", false, 8},
                                         GetterCase{"trailing_text", "12abc", false, 12},
                                         GetterCase{"no_digits", "abc", false, 0},
                                         GetterCase{"negative", "-5", false, -5},
                                         GetterCase{"beyond_range", "99999999999", false, 2147483647},
                                         GetterCase{"missing", nullptr, false, 7}),
                         [](const testing::TestParamInfo<GetterCase>& info) { return std::string(info.param.name); });

TEST(IniGetters, MissingBoolGivesDefault) {
  IniFile store;
  EXPECT_TRUE(store.getBool("nope", true));
  EXPECT_FALSE(store.getBool("nope", false));
}

// ---- writing ----

TEST(IniText, TopLevelThenSectionsInCreationOrder) {
  IniFile store;
  store.keyValues.emplace("a", "1");
  // section() creates the section when it is missing and otherwise returns the existing one, so
  // tests call it both to fill and to look up.
  store.section("s")->keyValues.emplace("b", "2");
  EXPECT_EQ(IniFileText(store), "a=1\r\n\r\n[s]\r\nb=2\r\n");
  IniFile onlySections;
  onlySections.section("z")->keyValues.emplace("k", "v");
  onlySections.section("a")->keyValues.emplace("k", "w");
  // An empty line precedes each section even when there are no top-level entries, so the text
  // begins with a line break. Section z stays before a because sections are not sorted as keys
  // are.
  EXPECT_EQ(IniFileText(onlySections), "\r\n[z]\r\nk=v\r\n\r\n[a]\r\nk=w\r\n");
}

TEST(IniText, LineBreaksInsideKeysValuesAndNamesAreDropped) {
  IniFile store;
  // Written as it stands, this value would take up two lines, and the second would be read back as
  // an entry of its own named "extension".
  store.keyValues.emplace("path", "C:\\a.txt\r\nextension=evil.py");
  store.keyValues.emplace("bad\nkey", "v");
  store.section("s\r\n[t]")->keyValues.emplace("k", "1\n2");
  std::string text = IniFileText(store);
  EXPECT_EQ(text, "badkey=v\r\npath=C:\\a.txtextension=evil.py\r\n\r\n[s[t]]\r\nk=12\r\n");
  IniFile back;
  IniParseText(back, text);
  EXPECT_EQ(back.keyValues.size(), 2u);
  EXPECT_EQ(back.keyValues.count("extension"), 0u);
  ASSERT_EQ(back.sectionList.size(), 1u);
  // The header is written as "[s[t]]". The last bracket closes it when read, so the name survives
  // with its inner brackets.
  EXPECT_EQ(back.sectionList[0].first, "s[t]");
}

// ---- files ----

TEST(IniFileDisk, SaveThenLoadRoundTrips) {
  std::wstring path = ScratchDir() + L"\\config.ini";
  IniFile store;
  store.keyValues.emplace("maxRecentFiles", "10");
  store.keyValues.emplace("recentFile1", "C:\\\xC3\xA9t\xC3\xA9.txt");
  store.section("*.py")->keyValues.emplace("indent_size", "4");
  ASSERT_TRUE(store.save(path));
  // The file holds exactly the generated text, with no byte order mark or other addition. A mark
  // would become part of the first key on loading.
  EXPECT_EQ(ReadBytes(path), IniFileText(store));
  IniFile back;
  ASSERT_TRUE(back.load(path));
  EXPECT_EQ(Dump(back), Dump(store));
}

TEST(IniFileDisk, ACrOnlyFileKeepsEverySettingThroughASave) {
  std::wstring path = ScratchDir() + L"\\cr.ini";
  ASSERT_TRUE(WriteBytes(path, "maxRecentFiles=5\rreloadLastFilesMode=2\r[s]\rk=v\r"));
  IniFile store;
  ASSERT_TRUE(store.load(path));
  ASSERT_TRUE(store.save(path));
  EXPECT_EQ(ReadBytes(path), "maxRecentFiles=5\r\nreloadLastFilesMode=2\r\n\r\n[s]\r\nk=v\r\n");
  IniFile back;
  ASSERT_TRUE(back.load(path));
  EXPECT_EQ(back.getInt("maxRecentFiles", 0), 5);
  EXPECT_EQ(back.getInt("reloadLastFilesMode", 0), 2);
  EXPECT_EQ(Dump(back), Dump(store));
}

// Loading adds to what the store holds and does not clear it first, so reloading a file calls for
// a fresh store. The getter still gives "v", and section s is reused, with two values under "a".
TEST(IniFileDisk, LoadingTwiceDoublesValues) {
  std::wstring path = ScratchDir() + L"\\twice.ini";
  ASSERT_TRUE(WriteBytes(path, "k=v\n[s]\na=1\n"));
  IniFile store;
  ASSERT_TRUE(store.load(path));
  ASSERT_TRUE(store.load(path));
  EXPECT_EQ(store.keyValues.count("k"), 2u);
  EXPECT_EQ(store.getString("k", ""), "v");
  ASSERT_EQ(store.sectionList.size(), 1u);
  EXPECT_EQ(store.sectionList[0].second->keyValues.count("a"), 2u);
}

TEST(IniFileDisk, MissingOrLockedFileLoadsNothing) {
  std::wstring dir = ScratchDir();
  IniFile store;
  store.keyValues.emplace("keep", "1");
  EXPECT_FALSE(store.load(dir + L"\\missing.ini"));
  std::wstring path = dir + L"\\locked.ini";
  ASSERT_TRUE(WriteBytes(path, "k=v\n"));
  // A share mode of 0 denies other attempts to open the file while this handle is open, so the
  // load fails although the file exists.
  HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(store.load(path));
  CloseHandle(lock);
  // Neither failed load may disturb the entries that were there before.
  EXPECT_EQ(Dump(store), "|keep=1\n");
}

TEST(IniFileDisk, FailedSaveReportsAndKeepsTheOldFile) {
  std::wstring dir = ScratchDir();
  std::wstring path = dir + L"\\config.ini";
  ASSERT_TRUE(WriteBytes(path, "old=1\r\n"));
  IniFile store;
  store.keyValues.emplace("new", "2");
  // The open handle shares nothing, so the file can be neither written nor replaced until it is
  // closed.
  HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(store.save(path));
  CloseHandle(lock);
  EXPECT_EQ(ReadBytes(path), "old=1\r\n");
  // A missing folder makes the save fail; it is not created.
  EXPECT_FALSE(store.save(dir + L"\\missing\\config.ini"));
  // The same store saves once the handle is closed, so the failed attempts have not harmed its
  // contents.
  EXPECT_TRUE(store.save(path));
  EXPECT_EQ(ReadBytes(path), "new=2\r\n");
}

// ---- merging ----

struct FusionCase {
  const char* name;
  std::vector<std::string> mine;
  std::vector<std::string> other;
  bool overwrite;
  std::vector<std::string> result;
};

class IniFusion : public testing::TestWithParam<FusionCase> {};

TEST_P(IniFusion, MergesTopLevelKeys) {
  const FusionCase& c = GetParam();
  IniFile a, b;
  for (const std::string& v : c.mine) a.keyValues.emplace("k", v);
  for (const std::string& v : c.other) b.keyValues.emplace("k", v);
  a.fusion(b, c.overwrite);
  std::vector<std::string> got;
  // Collects every value stored under the key, in order, because getString would show just the
  // first and hide leftovers.
  for (auto it = a.keyValues.lower_bound("k"); it != a.keyValues.upper_bound("k"); ++it) got.push_back(it->second);
  EXPECT_EQ(got, c.result);
}

// With overwrite, each incoming value replaces all that the key holds: "0" gives way to "1", then
// "1" to "2". Without it, a value is taken only while the key is absent, so an empty store takes
// "1" and then refuses "2".
INSTANTIATE_TEST_SUITE_P(Table, IniFusion,
                         testing::Values(FusionCase{"overwrite_last_wins", {"0"}, {"1", "2"}, true, {"2"}},
                                         FusionCase{"keep_mine", {"0"}, {"1", "2"}, false, {"0"}},
                                         FusionCase{"new_key_first_wins", {}, {"1", "2"}, false, {"1"}},
                                         FusionCase{"overwrite_drops_all_mine", {"a", "b"}, {"c"}, true, {"c"}}),
                         [](const testing::TestParamInfo<FusionCase>& info) { return std::string(info.param.name); });

TEST(IniFusion, SectionsAlwaysMergeWithOverwriteAndRecurse) {
  IniFile a, b;
  a.keyValues.emplace("top", "mine");
  a.section("s")->keyValues.emplace("x", "old");
  b.keyValues.emplace("top", "theirs");
  b.section("s")->keyValues.emplace("x", "new");
  b.section("t")->keyValues.emplace("y", "1");
  b.section("t")->section("deep")->keyValues.emplace("z", "2");
  // The false flag protects the top-level keys alone: "top" stays "mine", while x in section s
  // becomes "new". Section t and its inner section are created on the way, and t follows s in the
  // list.
  a.fusion(b, false);
  EXPECT_EQ(a.getString("top", ""), "mine");
  EXPECT_EQ(a.section("s")->getString("x", ""), "new");
  ASSERT_EQ(a.sectionList.size(), 2u);
  EXPECT_EQ(a.sectionList[1].first, "t");
  EXPECT_EQ(a.section("t")->section("deep")->getString("z", ""), "2");
  // Sections are copied, not shared.
  EXPECT_NE(a.section("t"), b.section("t"));
}

TEST(IniFusion, WithItselfChangesNothing) {
  IniFile a;
  a.keyValues.emplace("k", "1");
  a.keyValues.emplace("k", "2");
  a.section("s")->keyValues.emplace("x", "y");
  // Under the usual overwrite rule the two values of k would shrink to the last one, so a store
  // merged with itself has to be left as it is.
  a.fusion(a, true);
  EXPECT_EQ(Dump(a), "|k=1\n|k=2\ns|x=y\n");
}
}  // namespace
