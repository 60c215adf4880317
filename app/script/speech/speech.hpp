// Speech and braille output through Vocalink.dll, loaded once from the program's folder on
// first use. Without the library (missing, not loadable, or without the three functions) every
// call does nothing and reports failure. Any thread.
#pragma once
#include <string>

// True when the library said it.
bool SpeechSay(const std::wstring& text, bool interrupt);
// The library's result; 0 without the library.
int SpeechStop();
void BrailleDisplay(const std::wstring& text);
