// The Encoding submenu's items: one per encoding in use.
#include "app/pages/encoding_menu.hpp"
#include "app/settings/mnemonics.hpp"
#include "app/settings/translation.hpp"
#include "core/text/strings.hpp"
#include "resources/app/command_ids.h"
#include <algorithm>
#include <string>

namespace {
const size_t kMaxEncodingItems = 100;

// UI thread: the encodings with an item, by position, and their submenu.
std::vector<int>& Encodings() {
  // Built on the first call. When the two system code pages are equal, or one of them is 65001,
  // the number stands here twice and EncodingItemPosition finds the first.
  static std::vector<int> encodings{
      static_cast<int>(GetACP()), static_cast<int>(GetOEMCP()), 65001, 65002, 1200, 1202, 1201, 1203};
  return encodings;
}
HMENU encodingMenu = nullptr;

std::string LabelKey(int encoding) { return "Encoding" + std::to_string(encoding); }

// Position and id advance together, so the item at position 3 has id IDM_ENCODING_FIRST + 3; the
// check marks are computed from that.
void InsertItem(size_t position, const std::wstring& label) {
  InsertMenuW(encodingMenu, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING, IDM_ENCODING_FIRST + position,
              label.c_str());
}
}  // namespace

void UseEncodingMenu(HMENU submenu) { encodingMenu = submenu; }

void BuildEncodingMenu() {
  for (size_t i = 0; i < Encodings().size(); i++) InsertItem(i, Utf8ToWide(LabelKey(Encodings()[i]).c_str()));
}

const std::vector<int>& MenuEncodings() { return Encodings(); }

int EncodingItemPosition(int encoding) {
  const std::vector<int>& list = Encodings();
  auto at = std::find(list.begin(), list.end(), encoding);
  return at == list.end() ? -1 : static_cast<int>(at - list.begin());
}

void EnsureEncodingItem(int encoding) {
  std::vector<int>& list = Encodings();
  if (EncodingItemPosition(encoding) >= 0 || list.size() >= kMaxEncodingItems) return;
  // Added to the list first, so that size() - 1 is the new item's position: after eight encodings
  // the ninth goes to position 8, pushing "Other..." down.
  list.push_back(encoding);
  InsertItem(list.size() - 1, Translate(LabelKey(encoding).c_str()));
  GiveUniqueMnemonics(encodingMenu);
}
