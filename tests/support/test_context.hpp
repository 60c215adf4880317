// The AppContext the core tests hand to the library, with a hidden main window of the test
// thread, and the folder of the test program (where the test extension DLL lies).
#pragma once
#include "core/abi/app_context.hpp"
#include <string>

// Created on first use on the calling thread; the library's start-up export has run with it.
AppContext& TestContext();
// The translation the test context offers: "&OK" reads "&Accept", other keys stay as they are.
std::wstring TestTranslate(const char* key);
std::wstring TestProgramFolder();
