// The console's output and input paths: what scripts print (behind sysPrint) and the queue of
// lines that the interactive loop reads (behind sysRead).
#pragma once
#include <string>

// Console output from any thread; the caller does not hold the interpreter lock, since this
// waits for the UI thread. Opens the console when it is closed (not for the bare prompt
// ">>> "), speaks the text when speak is set, and appends it with CR LF line ends. A headless
// run opens nothing: its output goes to the standard error handle, when there is one.
void ConsolePrint(const std::wstring& text, bool speak);
// Writes text in UTF-8 to the standard error handle, when there is one.
void WriteStandardError(const std::wstring& text);

// The next queued console line followed by "\n", waiting as long as the queue is empty; ""
// (end of input) when the console input has not been set up, or on the UI thread, which
// alone delivers the lines and so must never wait for one.
std::wstring ConsoleReadLine();
// Queues a line (without line end) for the interactive loop. Any thread.
void QueueConsoleLine(const std::wstring& line);
