// Paths the tests use: the ship folder and a fresh scratch folder per test.
#pragma once
#include <string>

std::wstring ShipDir();                           // folder of python311.dll, tlmorvi10.dll and Morvi++.exe
std::wstring ScratchDir();                        // a new empty folder under the temporary folder
std::string ReadBytes(const std::wstring& path);  // shares the file with writers
bool WriteBytes(const std::wstring& path, const std::string& bytes);
