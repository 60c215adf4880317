// How the program was launched: its path, folder and name, and its command line. Start-up sets
// them on the UI thread before the script thread exists, which then reads them without a lock.
#pragma once
#include <string>
#include <vector>

// fullPath is the program file; its folder and its name follow from it.
void SetAppPaths(const std::wstring& fullPath);
const std::wstring& AppFullPath();
// The program's folder, without a trailing backslash ("" for a path without one).
const std::wstring& AppDir();
// The program file's name without its extension: it names the .ini, .lng, .fnt and .py files.
const std::wstring& AppName();

void SetCommandLineArgs(const std::vector<std::wstring>& args);
// The arguments as the system split the command line, the program's own first.
const std::vector<std::wstring>& CommandLineArgs();
