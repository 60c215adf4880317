// Where the running program lives: the folder from which the library loads its companions.
#pragma once
#include "core/abi/api.hpp"
#include <string>

// Full path of the process's executable; "" when the system does not give it.
TLM_API std::wstring ProgramPath();
// Its folder without a trailing backslash.
TLM_API std::wstring ProgramFolder();
