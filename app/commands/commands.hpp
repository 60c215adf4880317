// The command dispatcher: every menu item, accelerator and script command ends here.
#pragma once
#include "core/page/page.hpp"
#include <windows.h>
#include <string>
#include <vector>

// Runs the command id; true when the id is one of the program's commands (script ids
// included, registered or not), false for any other.
bool HandleCommand(HWND window, int id);
// The Open dialog; every chosen file goes to OpenFileAsPage with flags. Files opened with
// "Open as read-only" checked open in this window as read-only pages.
void ShowOpenDialog(int flags);
// The Open dialog's "Files of type" list: text files, then all files.
std::wstring OpenDialogFilters();
// The paths of an Open dialog's answer: one path, or "folder|name1|name2..." joined.
std::vector<std::wstring> OpenDialogPaths(const std::wstring& answer);

// Shows the Python console. Installed by the scripting layer; until then F12 beeps.
typedef void (*ConsoleShower)();
void SetConsoleShower(ConsoleShower shower);
