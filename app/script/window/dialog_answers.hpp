// The pure parts of the script dialogs: the filter text of the file dialogs, the shapes of
// their answers, and the owner of a message box or popup menu.
#pragma once
#include "core/abi/any.hpp"
#include <windows.h>
#include <string>
#include <utility>
#include <vector>

typedef std::vector<std::pair<std::wstring, std::wstring>> FilterPairs;

// Name '|' pattern for each pair, one '|' between pairs; no pairs give "".
std::wstring FilterText(const FilterPairs& filters);

// folder + "\" + name, without doubling the backslash of a folder that ends in one (a drive
// root such as "C:\").
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);

// What a file dialog answered, in one of its five shapes: empty (cancelled), the path, or with
// several files allowed the list of paths; with filters given, a pair of that and the filter
// index counted from 0. answer: the dialog's text ("" when cancelled; "folder|name|name" for
// several files); filterNumber: the dialog's filter number, counted from 1.
morvi_any ShapeFileAnswer(const std::wstring& answer, bool multiple, bool filtersGiven, int filterNumber);

// The owner of a box shown on the UI thread: the foreground window when it belongs to that
// thread, else the main window (never a window of another program).
HWND OwnWindowOr(HWND foreground, DWORD uiThread, HWND mainWindow);
