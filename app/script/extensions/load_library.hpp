// Loading a DLL by its full path, never through the current folder.
#pragma once
#include <windows.h>
#include <string>

// The library at path, its own dependencies from its folder and the system's; null when it
// cannot be loaded.
HMODULE LoadLibraryByPath(const std::wstring& path);
