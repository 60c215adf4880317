// What a dialog finds and must leave as it was, however it ends: where the program's keyboard
// focus is (and so where keys and their shortcuts go) and whether the main window takes input.
// Taken before the dialog and put back after it, both on the UI thread.
#pragma once
#include "core/abi/api.hpp"
#include <windows.h>

struct TLM_API KeptFocus {
  HWND main = nullptr;
  HWND focus = nullptr;  // the UI thread's focus window
  bool mainEnabled = true;
  bool inFront = false;  // a window of this process was the one in front
};

TLM_API KeptFocus KeepFocus(HWND main);
// The main window enabled or not as it was; when the program was in front and still is (or
// nothing is), the focus back where it was, if that window can still take it.
TLM_API void RestoreFocus(const KeptFocus& kept);
