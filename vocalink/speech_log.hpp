// The call log of the speech library: one line per call, for tests and for users who want to
// read what was said.
#pragma once
#include <string>

// function, a tab, the flag (empty for calls without one), a tab, the text with backslash, tab,
// CR and LF written as \\, \t, \r and \n; UTF-8, ended by LF.
std::string SpeechLogLine(const char* function, const wchar_t* flag, const wchar_t* text);
// Appends line to the file that the log variable names; false when it names none or the line
// could not be written whole.
bool AppendSpeechLog(const std::string& line);
