// The Encoding submenu's items and the check that follows the current page's encoding.
#pragma once
#include "core/page/page.hpp"

// Makes sure the encoding has an item in the Encoding submenu (at most 100, so that its ids stay
// below the line-ending commands) and checks it for the current page.
void UpdateEncodingMenu(const PagePtr& page, int encoding);
