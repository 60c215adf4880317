// The recent files: the list of this session, its File submenu, and its keys in the configuration.
#include "app/settings/recent_files.hpp"
#include "app/settings/config.hpp"
#include "app/settings/mnemonics.hpp"
#include "core/files/inifile.hpp"
#include "core/text/strings.hpp"
#include "core/text/text_utils.hpp"
#include "resources/app/command_ids.h"
#include <iterator>

namespace {
// UI thread: the list, most recent first, and the submenu that shows it.
std::list<std::wstring> recentFiles;
HMENU submenu = nullptr;

void EraseKey(IniFile& config, const std::string& key) { config.keyValues.erase(key); }

void UpdateRecentFilesMenu() {
  if (!submenu) return;
  for (int count = GetMenuItemCount(submenu); count > 0; count--) DeleteMenu(submenu, 0, MF_BYPOSITION);
  int i = 0;
  for (const std::wstring& file : recentFiles) {
    // The dispatcher knows 100 recent-file ids.
    if (i >= kMaxRecentFilesMenu) break;
    InsertMenuW(submenu, i, MF_BYPOSITION | MF_STRING, IDM_RECENT_FILE_FIRST + i, RecentFileLabel(i, file).c_str());
    i++;
  }
  // From the tenth entry on, the numbers alone give no letter of their own.
  GiveUniqueMnemonics(submenu);
}
}  // namespace

std::string RecentFileKey(int n) { return "recentFile" + std::to_string(n); }

std::list<std::wstring> ReadRecentFiles(const IniFile& config) {
  std::list<std::wstring> files;
  for (int n = 0;; n++) {
    const std::string* value = config.first(RecentFileKey(n).c_str());
    if (!value) break;
    files.push_back(Utf8ToWide(value->c_str()));
  }
  return files;
}

void WriteRecentFiles(IniFile& config, const std::list<std::wstring>& files) {
  int n = 0;
  for (const std::wstring& file : files) {
    std::string key = RecentFileKey(n++);
    EraseKey(config, key);
    config.keyValues.emplace(key, WideToUtf8(file));
  }
  // Keys beyond the list would come back as recent files at the next start.
  while (config.first(RecentFileKey(n).c_str())) EraseKey(config, RecentFileKey(n++));
}

bool AddRecentFile(std::list<std::wstring>& files, const std::wstring& path, int max) {
  if (path.empty()) return false;
  if (!files.empty() && files.front() == path) return false;
  files.remove(path);
  files.push_front(path);
  if (static_cast<int>(files.size()) > max && !files.empty()) files.pop_back();
  return true;
}

std::wstring RecentFileLabel(int index, const std::wstring& path) {
  size_t slash = path.find_last_of(L'\\');
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  // A file name with "&" would otherwise underline the next letter and lose the "&".
  std::vector<std::pair<std::wstring, std::wstring>> amp{{L"&", L"&&"}};
  return snwprintf(512, L"&%d. %ls (%ls)", index + 1, str_replace(name, amp).c_str(), str_replace(path, amp).c_str());
}

void LoadRecentFiles(HMENU menu) {
  submenu = menu;
  recentFiles = ReadRecentFiles(ConfigStore());
  UpdateRecentFilesMenu();
}

void StoreRecentFiles() { WriteRecentFiles(ConfigStore(), recentFiles); }

void AddToRecentFiles(const std::wstring& path) {
  if (AddRecentFile(recentFiles, path, GetConfigInt("maxRecentFiles", 10))) UpdateRecentFilesMenu();
}

void RemoveFromRecentFiles(const std::wstring& path) {
  size_t before = recentFiles.size();
  recentFiles.remove(path);
  if (recentFiles.size() != before) UpdateRecentFilesMenu();
}

bool RecentFileAt(size_t index, std::wstring& path) {
  if (index >= recentFiles.size()) return false;
  path = *std::next(recentFiles.begin(), index);
  return true;
}
