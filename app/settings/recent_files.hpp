// The recently opened files: the list, its File submenu, and its entries in the configuration.
#pragma once
#include <windows.h>
#include <list>
#include <string>

class IniFile;

// Start-up: submenu shows the list, which is read from the configuration store.
void LoadRecentFiles(HMENU submenu);
// Exit: writes the list into the configuration store, which is then saved.
void StoreRecentFiles();
void AddToRecentFiles(const std::wstring& path);
// Drops the path (exactly as listed) from the recent files and their submenu.
void RemoveFromRecentFiles(const std::wstring& path);
// The path of the list's entry index (0-based), the submenu's item index; false when there is none.
bool RecentFileAt(size_t index, std::wstring& path);

// Pure parts, for the functions above and for tests.
enum : int { kMaxRecentFilesMenu = 100 };
std::string RecentFileKey(int n);
std::list<std::wstring> ReadRecentFiles(const IniFile& config);
// Writes "recentFile"<n> for each entry and erases the stale keys beyond the list.
void WriteRecentFiles(IniFile& config, const std::list<std::wstring>& files);
// Puts path at the front (no duplicates, at most max entries, one dropped per call). False
// when nothing changed.
bool AddRecentFile(std::list<std::wstring>& files, const std::wstring& path, int max);
// The submenu label of entry index (0-based): "&1. name (path)", ampersands doubled.
std::wstring RecentFileLabel(int index, const std::wstring& path);
