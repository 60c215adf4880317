// Reopening the last session's files: their entries in the configuration, written at the close
// and read at start-up.
#include "app/shell/last_files.hpp"
#include "app/host/shell_state.hpp"
#include "app/pages/open_problems.hpp"
#include "app/pages/pages.hpp"
#include "app/settings/config.hpp"
#include "core/files/inifile.hpp"
#include "core/text/strings.hpp"
#include <cstdlib>

namespace {
bool Reopens(bool noOtherFiles) {
  int mode = GetConfigInt("reloadLastFilesMode", 0);
  return mode >= 2 || (mode == 1 && noOtherFiles);
}

void SetConfigValue(const std::string& key, const std::string& value) {
  ConfigStore().keyValues.erase(key);
  ConfigStore().keyValues.emplace(key, value);
}
}  // namespace

std::string LastFileKey(int n) { return "lastFile" + std::to_string(n); }
std::string LastFilePosKey(int n) { return "lastFilePos" + std::to_string(n); }

void ClaimLastFileEntries() { KeepOnReload("lastFile"); }

std::vector<std::wstring> FilesToReopen(bool noOtherFiles) {
  std::vector<std::wstring> files;
  if (!Reopens(noOtherFiles)) return files;
  for (int n = 0; ConfigStore().first(LastFileKey(n).c_str()); n++)
    files.push_back(GetConfigString(LastFileKey(n).c_str(), L""));
  return files;
}

void ReopenLastFiles() {
  bool reopen = Reopens(shellState.openPages.empty());
  IniFile& config = ConfigStore();
  for (int n = 0;; n++) {
    std::string fileKey = LastFileKey(n), posKey = LastFilePosKey(n);
    if (!config.first(fileKey.c_str())) break;
    std::wstring path = GetConfigString(fileKey.c_str(), L"");
    int position = static_cast<int>(strtol(config.getString(posKey.c_str(), "0").c_str(), nullptr, 0));
    config.keyValues.erase(fileKey);
    config.keyValues.erase(posKey);
    // A gone file is said so and dropped, rather than shown as an empty page.
    if (reopen && !ReportGoneFile(path)) {
      PagePtr page = OpenFileAsPage(path, 0);
      if (page) page->SetCurrentPosition(position);
    }
  }
}

void RememberOpenFiles() {
  int n = 0;
  for (const PagePtr& page : shellState.openPages) {
    if ((page->flags & PF_NO_SAVE) || page->file.empty()) continue;
    SetConfigValue(LastFileKey(n), WideToUtf8(page->file));
    SetConfigValue(LastFilePosKey(n), std::to_string(page->GetCurrentPosition()));
    n++;
    ConfigStore().keyValues.erase(LastFileKey(n));
  }
}
