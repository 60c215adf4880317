// The files to reopen: their entries in the configuration, and when start-up reopens them.
#include "app/shell/last_files.hpp"
#include "app/settings/config.hpp"
#include "core/files/inifile.hpp"
#include <gtest/gtest.h>

TEST(LastFiles, EntriesAreNumberedFromZero) { EXPECT_EQ("lastFilePos0", LastFilePosKey(0)); }

// The mode decides, and the entries stop at the first gap.
TEST(LastFiles, TheModeDecidesWhichFilesReopen) {
  IniFile& config = ConfigStore();
  for (const char* entry : {"lastFile0=C:\\a.txt", "lastFile1=C:\\b.txt", "lastFile3=C:\\d.txt"})
    config.keyValues.emplace(std::string(entry).substr(0, 9), std::string(entry).substr(10));
  const std::vector<std::wstring> both = {L"C:\\a.txt", L"C:\\b.txt"}, none;
  struct Row {
    const char* mode;
    bool noOtherFiles;
    std::vector<std::wstring> files;
  } rows[] = {
      {nullptr, true, none}, {"0", true, none},  {"1", false, none}, {"1", true, both},
      {"2", false, both},    {"3", false, both}, {"-1", true, none},
  };
  for (const Row& row : rows) {
    config.keyValues.erase("reloadLastFilesMode");
    if (row.mode) config.keyValues.emplace("reloadLastFilesMode", row.mode);
    EXPECT_EQ(FilesToReopen(row.noOtherFiles), row.files) << (row.mode ? row.mode : "none") << row.noOtherFiles;
  }
  for (const char* key : {"lastFile0", "lastFile1", "lastFile3", "reloadLastFilesMode"}) config.keyValues.erase(key);
}
