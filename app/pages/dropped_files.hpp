// Files dropped on the main window.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

// Each name is offered to the current page's and the window's "fileDropped" handlers and opened
// unless one of them declines it.
void HandleDroppedFiles(const std::vector<std::wstring>& names, POINT point);
