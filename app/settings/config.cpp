// Configuration: the store loaded from and saved to the configuration file, its reload, and the recent files.
#include "app/settings/config.hpp"
#include "app/settings/mnemonics.hpp"
#include "app/host/shell_state.hpp"
#include "core/files/inifile.hpp"
#include "core/text/strings.hpp"
#include "core/text/text_utils.hpp"
#include "resources/app/command_ids.h"
#include <windows.h>

namespace {
// The file existed at start-up but could not be read: saving would destroy it.
bool configUnreadable = false;

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool UsesConfigFile() { return !shellState.configFile.empty() && shellState.configFile != L"-"; }

void EraseKey(IniFile& config, const std::string& key) { config.keyValues.erase(key); }

bool IsLastFileKey(const std::string& key) { return key.compare(0, 8, "lastFile") == 0; }

// The last files belong to this session, not to the file: start-up consumed the file's, and
// during the close the store holds the ones to reopen.
void KeepLastFiles(const IniFile& from, IniFile& to) {
  for (auto it = to.keyValues.begin(); it != to.keyValues.end();)
    it = IsLastFileKey(it->first) ? to.keyValues.erase(it) : std::next(it);
  for (const auto& entry : from.keyValues)
    if (IsLastFileKey(entry.first)) to.keyValues.insert(entry);
}
}  // namespace

std::wstring GetConfigString(const char* key, const std::wstring& def) {
  const std::string* value = shellState.config->first(key);
  return value ? Utf8ToWide(value->c_str()) : def;
}

int GetConfigInt(const char* key, int def) { return shellState.config->getInt(key, def); }

bool GetConfigBool(const char* key, bool def) { return shellState.config->getBool(key, def); }

std::string RecentFileKey(int n) { return "recentFile" + std::to_string(n); }
std::string LastFileKey(int n) { return "lastFile" + std::to_string(n); }
std::string LastFilePosKey(int n) { return "lastFilePos" + std::to_string(n); }

void LoadConfiguration() {
  configUnreadable = false;
  if (!UsesConfigFile()) return;
  if (!shellState.config->load(shellState.configFile) && FileExists(shellState.configFile)) configUnreadable = true;
}

void ReloadConfiguration() {
  IniFile fresh;
  if (UsesConfigFile()) {
    if (!fresh.load(shellState.configFile) && FileExists(shellState.configFile)) return;
    configUnreadable = false;
  }
  KeepLastFiles(*shellState.config, fresh);
  // Sections go too, or every reload would add their entries again. This session's recent
  // files stay as they are: they are written back at the exit.
  shellState.config->keyValues.swap(fresh.keyValues);
  shellState.config->sectionList.swap(fresh.sectionList);
  shellState.config->sectionIndex.swap(fresh.sectionIndex);
}

bool SaveConfiguration() {
  IniFile& config = *shellState.config;
  WriteRecentFiles(config, shellState.recentFiles);
  if (!UsesConfigFile() || configUnreadable || config.keyValues.empty()) return false;
  return config.save(shellState.configFile);
}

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

void AddToRecentFiles(const std::wstring& path) {
  if (AddRecentFile(shellState.recentFiles, path, GetConfigInt("maxRecentFiles", 10))) UpdateRecentFilesMenu();
}

void RemoveFromRecentFiles(const std::wstring& path) {
  size_t before = shellState.recentFiles.size();
  shellState.recentFiles.remove(path);
  if (shellState.recentFiles.size() != before) UpdateRecentFilesMenu();
}

void UpdateRecentFilesMenu() {
  HMENU menu = shellState.recentFilesMenu;
  if (!menu) return;
  for (int count = GetMenuItemCount(menu); count > 0; count--) DeleteMenu(menu, 0, MF_BYPOSITION);
  int i = 0;
  for (const std::wstring& file : shellState.recentFiles) {
    // The dispatcher knows 100 recent-file ids.
    if (i >= kMaxRecentFilesMenu) break;
    InsertMenuW(menu, i, MF_BYPOSITION | MF_STRING, IDM_RECENT_FILE_FIRST + i, RecentFileLabel(i, file).c_str());
    i++;
  }
  // From the tenth entry on, the numbers alone give no letter of their own.
  GiveUniqueMnemonics(menu);
}
