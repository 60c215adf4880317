// Configuration: the store loaded from and saved to the configuration file, and its reload.
#include "app/settings/config.hpp"
#include "core/files/inifile.hpp"
#include "core/text/strings.hpp"
#include "core/text/text_utils.hpp"
#include <windows.h>
#include <vector>

namespace {
// UI thread: the file existed at start-up but could not be read: saving would destroy it.
bool configUnreadable = false;
// The configuration file, "-" for none; set by start-up before the script thread exists.
std::wstring configFile;

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool UsesConfigFile() { return !configFile.empty() && configFile != L"-"; }

// UI thread: the beginnings of the keys that belong to this session rather than to the file.
std::vector<std::string> sessionKeys;

bool IsSessionKey(const std::string& key) {
  for (const std::string& start : sessionKeys)
    if (key.compare(0, start.size(), start) == 0) return true;
  return false;
}

void KeepSessionKeys(const IniFile& from, IniFile& to) {
  for (auto it = to.keyValues.begin(); it != to.keyValues.end();)
    it = IsSessionKey(it->first) ? to.keyValues.erase(it) : std::next(it);
  for (const auto& entry : from.keyValues)
    if (IsSessionKey(entry.first)) to.keyValues.insert(entry);
}
}  // namespace

IniFile& ConfigStore() {
  // Lives for the whole process: extension DLLs keep a pointer to it.
  static IniFile* store = new IniFile;
  return *store;
}

const std::wstring& ConfigFile() { return configFile; }

std::wstring GetConfigString(const char* key, const std::wstring& def) {
  const std::string* value = ConfigStore().first(key);
  return value ? Utf8ToWide(value->c_str()) : def;
}

int GetConfigInt(const char* key, int def) { return ConfigStore().getInt(key, def); }

bool GetConfigBool(const char* key, bool def) { return ConfigStore().getBool(key, def); }

void KeepOnReload(const std::string& keyStart) { sessionKeys.push_back(keyStart); }

void LoadConfiguration(const std::wstring& file) {
  configFile = file;
  configUnreadable = false;
  if (!UsesConfigFile()) return;
  if (!ConfigStore().load(configFile) && FileExists(configFile)) configUnreadable = true;
}

void ReloadConfiguration() {
  IniFile fresh;
  if (UsesConfigFile()) {
    if (!fresh.load(configFile) && FileExists(configFile)) return;
    configUnreadable = false;
  }
  IniFile& config = ConfigStore();
  KeepSessionKeys(config, fresh);
  // Sections go too, or every reload would add their entries again. This session's recent
  // files stay as they are: they are written back at the exit.
  config.keyValues.swap(fresh.keyValues);
  config.sectionList.swap(fresh.sectionList);
  config.sectionIndex.swap(fresh.sectionIndex);
}

bool SaveConfiguration() {
  IniFile& config = ConfigStore();
  if (!UsesConfigFile() || configUnreadable || config.keyValues.empty()) return false;
  return config.save(configFile);
}
