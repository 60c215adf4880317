// The console's input queue: lines evaluated in the console window wait there until the
// interactive loop reads them (behind sysRead).
#pragma once
#include <string>

// The next queued console line followed by "\n", waiting as long as the queue is empty; ""
// (end of input) when the console input has not been set up, or on the UI thread, which
// alone delivers the lines and so must never wait for one.
std::wstring ConsoleReadLine();
// Queues a line (without line end) for the interactive loop. Any thread.
void QueueConsoleLine(const std::wstring& line);
