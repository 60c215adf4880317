// The console's input history: duplicates, the limit of 50 entries and the walk with Up and
// Down.
#include "app/script/console/console_history.hpp"
#include <gtest/gtest.h>

namespace {
TEST(ConsoleHistory, UpAndDownOnAnEmptyHistoryShowNothing) {
  ConsoleHistory history;
  EXPECT_EQ(history.Up(), L"");
  EXPECT_EQ(history.position(), -1);
  EXPECT_EQ(history.Up(), L"");
  EXPECT_EQ(history.position(), -1);
  EXPECT_EQ(history.Down(), L"");
  EXPECT_EQ(history.position(), 0);
}

TEST(ConsoleHistory, UpWalksToTheOldestThenAnEmptyLineDownWalksBack) {
  ConsoleHistory history;
  for (const wchar_t* line : {L"a", L"b", L"c"}) history.Record(line);
  EXPECT_EQ(history.position(), 3);
  // The walk from below the newest entry: each step's text, Up then Down.
  const wchar_t* walk[][2] = {{L"c", nullptr}, {L"b", nullptr}, {L"a", nullptr}, {L"", nullptr}, {L"", nullptr},
                              {nullptr, L"a"}, {nullptr, L"b"}, {nullptr, L"c"}, {nullptr, L""}, {nullptr, L""}};
  for (auto& step : walk) {
    if (step[0]) EXPECT_EQ(history.Up(), step[0]);
    if (step[1]) EXPECT_EQ(history.Down(), step[1]);
  }
  EXPECT_EQ(history.position(), 3);
}

TEST(ConsoleHistory, AnEqualLineMovesToTheNewestPlace) {
  ConsoleHistory history;
  for (const wchar_t* line : {L"a", L"b", L"a", L""}) history.Record(line);
  EXPECT_EQ(history.entries(), (std::vector<std::wstring>{L"b", L"a", L""}));
  // Recording ends any walk: the next Up shows the newest entry again.
  history.Up();
  history.Up();
  history.Record(L"b");
  EXPECT_EQ(history.Up(), L"b");
}

TEST(ConsoleHistory, KeepsTheNewestFiftyLines) {
  ConsoleHistory history;
  for (int i = 1; i <= 51; ++i) history.Record(std::to_wstring(i));
  ASSERT_EQ(history.entries().size(), 50u);
  EXPECT_EQ(history.entries().front(), L"2");
  EXPECT_EQ(history.entries().back(), L"51");
  EXPECT_EQ(history.position(), 50);
}
}  // namespace
