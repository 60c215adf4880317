// The console's output path: what scripts print (behind sysPrint) goes to the console window,
// the speech output and, in a headless run, the standard error handle.
#pragma once
#include <string>

// Console output from any thread; the caller does not hold the interpreter lock, since opening
// the console waits for the UI thread. Opens the console when it is closed (not for the bare
// prompt ">>> "), speaks the text when speak is set, and queues it with CR LF line ends for the
// UI thread, which appends it soon after without the caller waiting. A headless run opens
// nothing: its output goes to the standard error handle, when there is one.
void ConsolePrint(const std::wstring& text, bool speak);
// Writes text in UTF-8 to the standard error handle, when there is one.
void WriteStandardError(const std::wstring& text);
