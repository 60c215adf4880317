// The console's input queue: lines evaluated in the console window wait there until the
// interactive loop reads them (behind sysRead).
#pragma once
#include <string>

// The console's queue, its lock and its event are this module's own, made at its first use.
// The next queued console line followed by "\n", waiting as long as the queue is empty; ""
// (end of input) when the queue's event cannot be made, or on the UI thread, which alone
// delivers the lines and so must never wait for one.
std::wstring ConsoleReadLine();
// Queues a line (without line end) for the interactive loop. Any thread.
void QueueConsoleLine(const std::wstring& line);
