// The About box (command 1898).
#pragma once
#include <string>

// The interpreter's version text up to its first blank ("3.11.2 (main, ...)" gives "3.11.2").
std::wstring ShortPythonVersion(const char* fullVersion);
// The box's text for the program's version text and the interpreter's short version.
std::wstring AboutText(const std::wstring& programVersion, const std::wstring& pythonVersion);
void ShowAboutBox();
