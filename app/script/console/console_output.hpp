// The console's output on its way to the window: what any thread prints waits in a queue of its
// own and reaches the UI thread in batches, when that thread has nothing more urgent to do (keys
// and paints first), so that a script printing in a loop never holds the editor up; and the
// output control's text is bounded, the oldest lines dropped first.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

// The most characters the console's output keeps (and its queue holds); when more arrive, the
// oldest lines are dropped, down to three quarters of it.
const int kConsoleKeptCharacters = 100000;

// Where batches go on the UI thread: the pieces in the order they were queued.
typedef void (*ConsoleOutputSink)(const std::vector<std::wstring>& pieces);
// UI thread: the sink that takes the batches.
void SetConsoleOutputSink(ConsoleOutputSink sink);
// Any thread: queues text for the sink without waiting for the UI thread.
void QueueConsoleOutput(const std::wstring& text);

// UI thread: appends text at the end of the edit control output, first dropping the oldest lines
// when the text would pass the bound. A selection of the user's stays on the text it covered
// (as much of it as is left), and a caret at the end follows the new text.
void AppendBoundedOutput(HWND output, const std::wstring& text);
