// Where the running program lives and where it was started: the folder from which the library
// loads its companions, and the folder relative names on the command line are taken from.
#pragma once
#include "core/abi/api.hpp"
#include <string>

// Full path of the process's executable; "" when the system does not give it.
TLM_API std::wstring ProgramPath();
// Its folder without a trailing backslash.
TLM_API std::wstring ProgramFolder();
// The process's current folder when the library was loaded, before the program or a dialog could
// change it; "" when the system did not give it.
TLM_API std::wstring StartupFolder();
// name as a path: itself when absolute (a drive or network path), else taken from folder (a name
// that starts with "\" from folder's drive). "" when either is empty.
TLM_API std::wstring PathFromFolder(const std::wstring& folder, const std::wstring& name);
