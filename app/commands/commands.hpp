// The command dispatcher: every menu item, accelerator and script command ends here.
#pragma once
#include "core/page/page.hpp"
#include <windows.h>

// Runs the command id; true when the id is one of the program's commands (script ids
// included, registered or not), false for any other.
bool HandleCommand(HWND window, int id);
// The Open dialog; every chosen file goes to OpenFileAsPage with flags.
void ShowOpenDialog(int flags);
// WM_CLOSE: asks the "close" event, remembers the open files, closes every page; false keeps
// the window.
bool CanCloseMainWindow();

// Shows the Python console. Installed by the scripting layer; until then F12 beeps.
typedef void (*ConsoleShower)();
void SetConsoleShower(ConsoleShower shower);
