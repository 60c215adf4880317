// The Encoding submenu: an item per encoding in use, in the order they came, then "Other...".
#pragma once
#include <windows.h>
#include <vector>

// Start-up (and tests): submenu is the Encoding submenu.
void UseEncodingMenu(HMENU submenu);
// Start-up: the items of the first encodings (the system's code pages and the Unicode forms),
// labelled with their translation keys, which the menu's translation then replaces.
void BuildEncodingMenu();
// The encodings that have an item, by position.
const std::vector<int>& MenuEncodings();
// The position of the encoding's item, -1 when it has none.
int EncodingItemPosition(int encoding);
// Makes sure the encoding has an item (at most 100, so that their ids stay below the
// line-ending commands), inserted before "Other...".
void EnsureEncodingItem(int encoding);
