// Checks written in Python and run inside the real program by a "/run=" script: the script's
// body calls check(name, got, want) and raises_(name, call, error, text); the outcome goes to a
// file that the test reads once the script has finished.
#pragma once
#include <string>

// Writes the script for body into dir and gives the "/run=" argument that runs it. In body,
// DIR stands for dir (as a raw-string path), and `w` is morvix.window.
std::wstring ChecksScript(const std::wstring& dir, const std::string& body);
// The failures the script reported ("" when every check passed), or "timed out" when it did not
// finish within the time.
std::string ChecksFailures(const std::wstring& dir, unsigned milliseconds = 30000);
// body with every DIR replaced by dir in UTF-8.
std::string WithDir(std::string body, const std::wstring& dir);
