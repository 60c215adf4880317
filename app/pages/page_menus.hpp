// The menu bar as the current page has it: the Format menu's submenus, and the command states
// of command_states drawn into the menus.
#pragma once
#include "core/page/page.hpp"
#include <windows.h>

// Start-up (and tests): format is the Format menu, whose first four submenus are the encoding,
// line ending, indentation and tab width ones.
void UseFormatMenu(HMENU format);
// Start-up: the items of the Encoding, Indentation and Tab width submenus.
void BuildFormatSubmenus();
// Every state the page decides (no page: page empty), drawn into the menu bar.
void ShowCommandStates(const PagePtr& page);
// The marks of one attribute of the current page: PA_ENCODING, PA_LINE_ENDING, PA_INDENTATION,
// PA_TAB_WIDTH or PA_AUTO_LINE_BREAK.
void ShowAttributeMarks(const PagePtr& page, int code);
