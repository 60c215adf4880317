// The Python console window: a modeless dialog on the UI thread with the output, the input
// line with its history, and the Eval, Clear and Close buttons. Eval hands the line to the
// interactive loop through the console input queue.
#pragma once
#include <string>
#include <vector>

// Creates the console when it is closed, shows it and brings it to the front: the result of
// SetForegroundWindow, or 0 when the dialog cannot be created. UI thread.
int ShowConsole();
// True while the console window exists. Any thread (a stale answer only sends an append that
// finds no window).
bool ConsoleIsOpen();
// Appends the pieces (CR LF line ends) at the end of the output at once, within the output's
// bound; a selection of the user's stays, and a caret at the end follows the new text. A bare
// prompt right after another is left out. Nothing while the console is closed. UI thread.
void AppendConsoleOutput(const std::vector<std::wstring>& pieces);
