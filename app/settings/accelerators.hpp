// In-place edits of Win32 accelerator tables. Each edit may replace the handle, so callers
// always pass the variable that holds it and never keep a copy.
#pragma once
#include <windows.h>

bool FindAcceleratorEntry(HACCEL* table, int& cmd, int& flags, int& key);
bool AddAcceleratorEntry(HACCEL* table, int flags, int key, int cmd);
bool RemoveAcceleratorEntry(HACCEL* table, int cmd);
