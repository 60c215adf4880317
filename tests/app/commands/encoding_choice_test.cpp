// The encodings offered by name: the shipped English translation file names every encoding the
// Other list can offer, and the list holds every encoding a page can be written in; and an
// encoding chosen from the menu that cannot hold the page's text.
#include "app/commands/encoding_choice.hpp"
#include "core/files/inifile.hpp"
#include "core/text/encoding.hpp"
#include "core/text/strings.hpp"
#include "resources/app/command_ids.h"
#include "tests/support/script_run.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>
#include <set>

namespace {
const int kMessageBoxText = 0xFFFF;  // the static text of a system message box

TEST(OtherEncodings, HoldUtf8TheSubmenuAndOnlyWhatCanBeWritten) {
  auto even = [](int id) { return id % 2 == 0; };
  EXPECT_EQ((std::vector<int>{1200, 1202, 28592, 65002}),
            WritableEncodings({1200, 1201, 1202}, {28592, 1200, 65002}, even));
  // UTF-8 is offered even when the system does not list it.
  std::vector<int> all = WritableEncodings({1200}, {}, [](int) { return true; });
  EXPECT_EQ((std::vector<int>{1200, 65001}), all);
}

TEST(OtherEncodings, TheShippedEnglishFileNamesEveryEncoding) {
  IniFile english;
  ASSERT_TRUE(english.load(ShipDir() + L"\\Morvi++-english.lng"));
  // Whatever this system lists, the submenu's first entries, and the usual Windows code pages.
  std::vector<int> ids = WritableEncodings(getAllAvailableEncodings(),
                                           {1252, 437, 65001, 65002, 1200, 1202, 1201, 1203}, [](int) { return true; });
  for (int id : {850,  852,  866,  874,   932,   936,   949,   950,   1250,  1251,  1253,  1254, 1255,
                 1256, 1257, 1258, 20866, 21866, 28591, 28605, 54936, 12000, 12001, 12002, 12003})
    ids.push_back(id);
  std::set<int> named;
  for (int id : ids) {
    // Code page names with a leading zero read as octal ("037" is 31): no such encoding exists.
    if (id < 37) continue;
    std::string key = "Encoding" + std::to_string(id);
    const std::string* name = english.first(key.c_str());
    ASSERT_TRUE(name) << key;
    if (id != 20127 && id != 21027) named.insert(id);
  }
  // Labels are unique: the Other list keeps only the first of identifiers with the same label.
  std::vector<std::pair<std::wstring, int>> choices =
      OtherEncodingChoices(std::vector<int>(named.begin(), named.end()), [&](const char* key) {
        const std::string* name = english.first(key);
        return Utf8ToWide(name ? name->c_str() : key);
      });
  EXPECT_EQ(named.size(), choices.size());
  EXPECT_EQ(std::wstring(L"Unicode (UTF-8)"), Utf8ToWide(english.first("Encoding65001")->c_str()));
  EXPECT_EQ(std::wstring(L"Western European (Windows 1252)"), Utf8ToWide(english.first("Encoding1252")->c_str()));
}

// Format > Encoding in the real program: an encoding that cannot hold the page's text is
// refused out loud and the page keeps its own; one that holds it is taken without a word.
TEST(EncodingMenu, AnEncodingThatCannotHoldTheTextIsRefusedOutLoud) {
  ScriptRun run(L"MvEncMenu");
  ASSERT_TRUE(WriteBytes(run.dir + L"\\wide.txt", "caf\xC3\xA9 \xE6\x97\xA5\r\n"));
  ASSERT_TRUE(run.Start("p = window.open(r'" + run.dir8 +
                        "\\wide.txt')\n"
                        "out(p.encoding)\n"
                        "wait('refused')\n"
                        "out(p.encoding)\n"
                        "for i in range(1000):\n"
                        "  if p.encoding != 65001: break\n"
                        "  time.sleep(0.01)\n"
                        "out(p.encoding)\n"));
  ASSERT_EQ(run.Answer(1), "65001");
  // The submenu starts with the ANSI (1252 here) and OEM code pages, then 65001, 65002, 1200.
  run.program.Command(IDM_ENCODING_FIRST + 0);
  HWND box = run.Dialog(L"Error");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(ItemText(box, kMessageBoxText),
            L"Western European (Windows 1252)\r\nThe text cannot be converted to this encoding.");
  Click(box, IDOK);
  ASSERT_TRUE(run.Gone(box));
  run.Signal("refused");
  EXPECT_EQ(run.Answer(2), "65001");
  run.program.Command(IDM_ENCODING_FIRST + 4);
  EXPECT_EQ(run.Answer(3), "1200");
  EXPECT_TRUE(run.program.Dialogs().empty());
}
}  // namespace
