// The Encoding submenu's upkeep: an item per encoding in use, the current page's checked.
#include "app/pages/encoding_menu.hpp"
#include "app/host/shell_state.hpp"
#include "app/settings/mnemonics.hpp"
#include "app/settings/translation.hpp"
#include "resources/app/command_ids.h"
#include <algorithm>

namespace {
const size_t kMaxEncodingItems = 100;
}  // namespace

// An encoding's index in encodingList is also its menu position, so a new one goes to the end of
// both.
void UpdateEncodingMenu(const PagePtr& page, int encoding) {
  auto& list = shellState.encodingList;
  auto at = std::find(list.begin(), list.end(), encoding);
  int i = static_cast<int>(at - list.begin());
  if (at == list.end()) {
    // A full list returns before the check is moved, so the menu stays as it was.
    if (list.size() >= kMaxEncodingItems) return;
    list.push_back(encoding);
    i = static_cast<int>(list.size()) - 1;
    std::string key = "Encoding" + std::to_string(encoding);
    // A ninth encoding gets position 8 and the command id IDM_ENCODING_FIRST + 8.
    InsertMenuW(shellState.encodingMenu, i, MF_BYPOSITION | MF_STRING, IDM_ENCODING_FIRST + i,
                Translate(key.c_str()).c_str());
    GiveUniqueMnemonics(shellState.encodingMenu);
  }
  if (page == shellState.currentPage)
    CheckMenuRadioItem(shellState.encodingMenu, 0, static_cast<UINT>(list.size()), i, MF_BYPOSITION);
}
