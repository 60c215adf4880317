// The command dispatcher: every menu item, accelerator and script command ends here.
#pragma once
#include <windows.h>

bool HandleCommand(HWND window, int id);
void ShowOpenDialog(int flags);
bool CanCloseMainWindow();
void LayoutMainWindow();
