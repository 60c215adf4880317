// The menu labels: each item's translated text with the shortcut text of its accelerator.
#pragma once
#include <windows.h>

// Translates every label of menu and its submenus and appends the shortcut text of the
// program's accelerator for each command item.
void TranslateMenu(HMENU menu);
