// Window events and their connections, and the plain parts of the dispatcher's dialogs.
#include "app/commands/about_box.hpp"
#include "app/commands/encoding_choice.hpp"
#include "app/settings/font_file.hpp"
#include "app/commands/quick_jump.hpp"
#include "app/settings/config.hpp"
#include "app/host/launch.hpp"
#include "app/host/shell_state.hpp"
#include "app/host/window_events.hpp"
#include "app/shell/window_close.hpp"
#include "core/files/inifile.hpp"
#include "core/text/strings.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>
#include <cstring>

namespace {
// Stands in for the scripting layer: a "callable" is a fixed text the handler returns.
boost::signals2::connection ConnectForTest(int index, PyGenericFunc callable) {
  if (!callable) return boost::signals2::connection();
  std::wstring value = Utf8ToWide(reinterpret_cast<const char*>(callable));
  if (index == WindowEventIndex("title"))
    return windowEvents.title.connect([value](const std::wstring&) { return TextResult(value); });
  if (index == WindowEventIndex("close")) return windowEvents.close.connect([] { return false; });
  return boost::signals2::connection();
}

// Counterpart of the cast in ConnectForTest: the result carries a text address and must not be
// called as a function.
PyGenericFunc Callable(const char* text) { return reinterpret_cast<PyGenericFunc>(const_cast<char*>(text)); }
}  // namespace

// Known names give their position in the event list; a different case or an empty name gives -1.
TEST(WindowEvents, NamesCompareExactly) {
  EXPECT_EQ(WindowEventIndex("pageBeforeOpen"), 0);
  EXPECT_EQ(WindowEventIndex("quickJumpAutocomplete"), 9);
  EXPECT_EQ(WindowEventIndex("Title"), -1);
  EXPECT_EQ(WindowEventIndex(""), -1);
}

TEST(WindowEvents, ConnectionsShareTheRegistryWithPageEvents) {
  SetWindowEventConnector(nullptr);
  EXPECT_EQ(ConnectWindowEvent("title", Callable("x")), 0);  // no scripting layer yet
  SetWindowEventConnector(ConnectForTest);
  EXPECT_EQ(ConnectWindowEvent("Title", Callable("x")), 0);
  EXPECT_EQ(ConnectWindowEvent("resized", Callable("x")), 0);  // the connector gave nothing
  EXPECT_EQ(ConnectWindowEvent("title", nullptr), 0);          // what no callable means is the connector's
  int first = ConnectWindowEvent("title", Callable("first"));
  int second = ConnectWindowEvent("title", Callable("second"));
  EXPECT_GE(first, 101);
  EXPECT_GT(second, first);
  // The last handler that gives a value decides.
  EXPECT_EQ(*windowEvents.title(L"proposed"), L"second");
  EXPECT_TRUE(DisconnectWindowEvent("close", second));  // the name is not consulted
  EXPECT_FALSE(DisconnectWindowEvent("title", second));
  EXPECT_EQ(*windowEvents.title(L"proposed"), L"first");
  EXPECT_TRUE(DisconnectWindowEvent("title", first));
  EXPECT_FALSE(windowEvents.title(L"proposed"));
  // A page event's id disconnects through the window's removal too.
  Page page;
  int pageId = AddSignalConnection(page.keyDown.connect([](PagePtr, int) { return false; }));
  EXPECT_TRUE(DisconnectWindowEvent("anything", pageId));
  EXPECT_TRUE(page.keyDown.empty());
  SetWindowEventConnector(nullptr);
}

TEST(WindowEvents, ACloseHandlerKeepsTheWindowAndWritesNothing) {
  SetWindowEventConnector(ConnectForTest);
  int id = ConnectWindowEvent("close", Callable("-"));
  ASSERT_NE(id, 0);
  ConfigStore().keyValues.emplace("lastFile0", "keep");
  EXPECT_FALSE(CanCloseMainWindow());
  EXPECT_EQ(*ConfigStore().first("lastFile0"), "keep");
  DisconnectWindowEvent("close", id);
  // No page: nothing is written or erased, and the window may close.
  EXPECT_TRUE(CanCloseMainWindow());
  EXPECT_EQ(*ConfigStore().first("lastFile0"), "keep");
  ConfigStore().keyValues.erase("lastFile0");
  SetWindowEventConnector(nullptr);
}

// The expected start is the length of the beginning both texts share. Typing "ab" with the
// completion "abcdef" gives 2, so "cdef" is selected; "xabc" shares no beginning and gives 0;
// "abcd" against the shorter "abc" stops at 3.
TEST(QuickJump, TheCompletedPartIsSelected) {
  EXPECT_EQ(CompletionSelectionStart(L"ab", L"abcdef"), 2);
  EXPECT_EQ(CompletionSelectionStart(L"ab", L"xabc"), 0);
  EXPECT_EQ(CompletionSelectionStart(L"", L"abc"), 0);
  EXPECT_EQ(CompletionSelectionStart(L"abc", L""), 0);
  EXPECT_EQ(CompletionSelectionStart(L"abcd", L"abc"), 3);
}

TEST(OtherEncodings, ListLeavesOutAsciiOrdersNaturallyAndDropsLabelTwins) {
  auto translate = [](const char* key) {
    std::string k = key;
    // This label and the next differ just by the ampersand, so the two encodings count as twins.
    if (k == "Encoding1250") return std::wstring(L"&Central European");
    if (k == "Encoding28592") return std::wstring(L"Central European");
    return Utf8ToWide(key);
  };
  auto choices = OtherEncodingChoices({20127, 1252, 850, 1250, 28592, 21027, 65001}, translate);
  std::vector<std::wstring> labels;
  for (auto& c : choices) labels.push_back(c.first);
  // Seven ids go in and four labels come out: 20127 and 21027 are left out, and one twin is
  // dropped. 850 stands before 1252 because the digits compare as numbers; compared as plain text,
  // "1252" would come first.
  EXPECT_EQ(labels,
            (std::vector<std::wstring>{L"Central European", L"Encoding850", L"Encoding1252", L"Encoding65001"}));
  // Of the twins the earlier one in the input stays, here 1250 ahead of 28592.
  EXPECT_EQ(choices[0].second, 1250);
}

TEST(AboutBox, FirstLineAndInterpreterVersion) {
  // The version is the part before the first space; an empty text stays empty.
  EXPECT_EQ(ShortPythonVersion("3.11.2 (main, Mar 13 2023)"), L"3.11.2");
  EXPECT_EQ(ShortPythonVersion(""), L"");
  std::wstring text = AboutText(L"Alpha 10.2", L"3.11.2");
  EXPECT_EQ(text.substr(0, text.find(L'\n')), L"Morvi++ Alpha 10.2");
  EXPECT_NE(text.find(L"This program embeds python 3.11.2 from"), std::wstring::npos);
}

TEST(FontFile, HoldsOneRecordAndItsFaceNameIsTerminated) {
  std::wstring oldPath = AppFullPath();
  SetAppPaths(ScratchDir() + L"\\fonttest.exe");
  LOGFONTW font = FontDialogStartRecord();
  EXPECT_EQ(font.lfWeight, 400);
  EXPECT_EQ(font.lfQuality, 5);
  EXPECT_EQ(font.lfPitchAndFamily, 0x31);
  EXPECT_STREQ(font.lfFaceName, L"Courier");
  LOGFONTW read = {};
  EXPECT_FALSE(ReadFontFile(read));  // no file
  font.lfHeight = -20;
  ASSERT_TRUE(WriteFontFile(font));
  EXPECT_EQ(ReadBytes(FontFilePath()).size(), 92u);
  ASSERT_TRUE(ReadFontFile(read));
  EXPECT_EQ(read.lfHeight, -20);
  EXPECT_STREQ(read.lfFaceName, L"Courier");
  // A face name without its terminator, and a short file.
  std::string bytes = ReadBytes(FontFilePath());
  for (size_t i = 28; i < 92; i += 2) bytes[i] = 'A', bytes[i + 1] = 0;
  WriteBytes(FontFilePath(), bytes);
  ASSERT_TRUE(ReadFontFile(read));
  EXPECT_EQ(wcslen(read.lfFaceName), 31u);
  WriteBytes(FontFilePath(), bytes.substr(0, 50));
  read.lfHeight = 7;
  EXPECT_FALSE(ReadFontFile(read));
  EXPECT_EQ(read.lfHeight, 7);
  SetAppPaths(oldPath);
}

// The font dialog starts at the font the pages use now, not at the record for a missing file.
TEST(FontFile, TheFontDialogStartsAtThePagesFont) {
  std::wstring oldPath = AppFullPath();
  HFONT oldFont = shellState.appFont;
  SetAppPaths(ScratchDir() + L"\\nofontfile.exe");
  LOGFONTW pages = {-19, 0, 0, 0, 700, 1, 0, 0, 0, 3, 2, 1, 0x31, L"DejaVu Sans Mono"};
  shellState.appFont = CreateFontIndirectW(&pages);
  LOGFONTW start = FontDialogStart();
  EXPECT_EQ(-19, start.lfHeight);
  EXPECT_EQ(700, start.lfWeight);
  EXPECT_EQ(1, start.lfItalic);
  EXPECT_STREQ(L"DejaVu Sans Mono", start.lfFaceName);
  DeleteObject(shellState.appFont);
  // Before there is a program font: the record for a missing file.
  shellState.appFont = nullptr;
  EXPECT_STREQ(L"Courier", FontDialogStart().lfFaceName);
  shellState.appFont = oldFont;
  SetAppPaths(oldPath);
}
