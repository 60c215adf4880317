// The configuration store's typed getters, its loading, reloading and saving, and the list of
// recently opened files with its submenu.
#pragma once
#include <list>
#include <string>

class IniFile;

std::wstring GetConfigString(const char* key, const std::wstring& def);
int GetConfigInt(const char* key, int def);
bool GetConfigBool(const char* key, bool def);

std::string RecentFileKey(int n);
std::string LastFileKey(int n);
std::string LastFilePosKey(int n);

// Start-up: fills the store from configFile unless it is "-". A file that exists but cannot be
// read leaves the store empty and is never saved over.
void LoadConfiguration();
// Re-reads the configuration file and the recent files; a file that cannot be read keeps the
// store as it was.
void ReloadConfiguration();
// Exit: writes the recent files into the store and saves it, unless there is no file, nothing
// to save, or the file could not be read at start-up. True when the file was written.
bool SaveConfiguration();

void AddToRecentFiles(const std::wstring& path);
// Drops the path (exactly as listed) from the recent files and their submenu.
void RemoveFromRecentFiles(const std::wstring& path);
void UpdateRecentFilesMenu();

// Pure parts, for the functions above and for tests.
enum : int { kMaxRecentFilesMenu = 100 };
std::list<std::wstring> ReadRecentFiles(const IniFile& config);
// Writes "recentFile"<n> for each entry and erases the stale keys beyond the list.
void WriteRecentFiles(IniFile& config, const std::list<std::wstring>& files);
// Puts path at the front (no duplicates, at most max entries, one dropped per call). False
// when nothing changed.
bool AddRecentFile(std::list<std::wstring>& files, const std::wstring& path, int max);
// The submenu label of entry index (0-based): "&1. name (path)", ampersands doubled.
std::wstring RecentFileLabel(int index, const std::wstring& path);
