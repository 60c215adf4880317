// The close of the main window: asked once, about every page, however many closes come meanwhile.
#pragma once

// WM_CLOSE: asks the "close" event, remembers the open files, closes every page; false keeps
// the window. A close asked for while one is under way, or while a page saves, is ignored.
bool CanCloseMainWindow();
