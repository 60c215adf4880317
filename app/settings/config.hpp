// The configuration store, its typed getters, its loading, reloading and saving.
#pragma once
#include <string>

class IniFile;

// The configuration store, for the whole process (extension DLLs and scripts share it).
IniFile& ConfigStore();
// The file it is loaded from and saved to; "-" (or nothing) for none.
const std::wstring& ConfigFile();

std::wstring GetConfigString(const char* key, const std::wstring& def);
int GetConfigInt(const char* key, int def);
bool GetConfigBool(const char* key, bool def);

// Start-up: file becomes the configuration file, and fills the store unless it is "-". A file
// that exists but cannot be read leaves the store empty and is never saved over.
void LoadConfiguration(const std::wstring& file);
// Re-reads the configuration file; a file that cannot be read keeps the store as it was.
void ReloadConfiguration();
// The keys that begin with keyStart belong to this session, not to the file: a reload keeps
// the store's and drops the file's.
void KeepOnReload(const std::string& keyStart);
// Exit: saves the store, unless there is no file, nothing to save, or the file could not be
// read at start-up. True when the file was written.
bool SaveConfiguration();

