// Shortcut texts ("Ctrl+Shift+F5") to accelerator flags and keys, and back to display text.
#pragma once
#include <string>

bool KeyNameToCode(const std::wstring& text, int* flags, int* key);
std::wstring KeyCodeToName(int flags, int key, bool translate);
// The virtual-key code of a key name of the fixed table ("F5", "PageUp", ...), or 0.
int KeyNameTableCode(const std::string& name);
