// Paths the tests use: the ship folder and a fresh scratch folder per test.
#pragma once
#include <string>

std::wstring ShipDir();                           // folder of python311.dll, tlmorvi10.dll and Morvi++.exe
std::wstring ScratchDir();                        // a new empty folder under the temporary folder
// A new empty folder under the temporary folder whose own name is an 8.3 name, for tests of short
// names: Wine makes a long name's short form from a hash, and among a run's hundreds of scratch
// folders two can share one, which then names neither (GetShortPathName fails).
std::wstring ShortNamedScratchDir();
std::string ReadBytes(const std::wstring& path);  // shares the file with writers
bool WriteBytes(const std::wstring& path, const std::string& bytes);
// Other spellings of a path for one-file tests: in capitals, in small letters, with "/" for "\",
// and its short (8.3) form ("" when the system gives none).
std::wstring UpperCase(std::wstring text);
std::wstring LowerCase(std::wstring text);
std::wstring WithForwardSlashes(std::wstring path);
std::wstring ShortPathName(const std::wstring& path);
