// Labels of menu items, and the script name a menu item keeps in its item data. The name is a
// heap copy owned by the item: whatever removes or destroys the item clears the name first.
#pragma once
#include "core/abi/api.hpp"
#include <windows.h>
#include <string>

// flags: MF_BYCOMMAND or MF_BYPOSITION, as for the system function.
TLM_API std::wstring GetMenuStringW(HMENU menu, UINT item, UINT flags);
// "" when the item is missing or has no name.
TLM_API std::wstring GetMenuName(HMENU menu, UINT item, int byPosition);
// Replaces the item's name with a copy of name (a null name clears it); a missing item is left
// alone.
TLM_API void SetMenuName(HMENU menu, UINT item, int byPosition, const wchar_t* name);
