// The recent files' pure rules: the list, its labels, and its keys in the configuration.
#include "app/settings/recent_files.hpp"
#include "core/files/inifile.hpp"
#include <gtest/gtest.h>
#include <list>

TEST(RecentFiles, ListRulesAndLabels) {
  std::list<std::wstring> files;
  EXPECT_FALSE(AddRecentFile(files, L"", 10));
  for (const wchar_t* f : {L"c", L"b", L"a"}) AddRecentFile(files, f, 10);
  EXPECT_FALSE(AddRecentFile(files, L"a", 10));  // already first
  EXPECT_TRUE(AddRecentFile(files, L"c", 10));
  EXPECT_EQ((std::list<std::wstring>{L"c", L"a", L"b"}), files);
  EXPECT_TRUE(AddRecentFile(files, L"d", 3));
  EXPECT_EQ((std::list<std::wstring>{L"d", L"c", L"a"}), files);
  std::list<std::wstring> ten;
  for (int i = 0; i < 10; i++) ten.push_back(std::to_wstring(i));
  AddRecentFile(ten, L"x", 3);  // a lowered maximum drops one entry per call
  EXPECT_EQ(10u, ten.size());
  EXPECT_EQ(L"&1. a.txt (C:\\d\\a.txt)", RecentFileLabel(0, L"C:\\d\\a.txt"));
  EXPECT_EQ(L"&12. x&&y (x&&y)", RecentFileLabel(11, L"x&y"));
}

TEST(RecentFiles, KeysStopAtTheFirstGapAndStaleKeysGo) {
  IniFile config;
  config.keyValues.emplace("recentFile0", "C:\\a");
  config.keyValues.emplace("recentFile2", "C:\\c");
  EXPECT_EQ((std::list<std::wstring>{L"C:\\a"}), ReadRecentFiles(config));
  config.keyValues.emplace("recentFile1", "C:\\b");
  WriteRecentFiles(config, {L"C:\\new"});
  EXPECT_EQ("C:\\new", config.getString("recentFile0", ""));
  EXPECT_EQ(nullptr, config.first("recentFile1"));
  EXPECT_EQ(nullptr, config.first("recentFile2"));
  EXPECT_EQ("recentFile3", RecentFileKey(3));
}
