/*
 * Reads menu labels through the system call of the same name, and keeps a name per item as a heap
 * pointer in the item's data. The name's reader and writer both fetch that pointer through one
 * helper.
 */
#include "core/win32/menu_text.hpp"
#include <algorithm>
#include <cstdlib>
#include <cwchar>

namespace {
bool ReadItemData(HMENU menu, UINT item, int byPosition, ULONG_PTR* data) {
  MENUITEMINFOW info = {};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_DATA;
  if (!GetMenuItemInfoW(menu, item, byPosition ? TRUE : FALSE, &info)) return false;
  *data = info.dwItemData;
  return true;
}
}  // namespace

std::wstring GetMenuStringW(HMENU menu, UINT item, UINT flags) {
  int length = ::GetMenuStringW(menu, item, nullptr, 0, flags);
  if (length <= 0) return std::wstring();
  // One more than the length, for the terminating zero: a label of 4 characters gets a buffer of 5
  // and is cut back to 4.
  std::wstring text(length + 1, L'\0');
  int got = ::GetMenuStringW(menu, item, &text[0], length + 1, flags);
  text.resize(std::max(0, std::min(got, length)));
  return text;
}

std::wstring GetMenuName(HMENU menu, UINT item, int byPosition) {
  ULONG_PTR data = 0;
  if (!ReadItemData(menu, item, byPosition, &data) || !data) return std::wstring();
  return reinterpret_cast<const wchar_t*>(data);
}

void SetMenuName(HMENU menu, UINT item, int byPosition, const wchar_t* name) {
  ULONG_PTR data = 0;
  if (!ReadItemData(menu, item, byPosition, &data)) return;
  // Pairs with the _wcsdup below; a null pointer is fine here. The old name goes before the new
  // one is copied, so name must not point into it.
  free(reinterpret_cast<void*>(data));
  MENUITEMINFOW info = {};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_DATA;
  info.dwItemData = reinterpret_cast<ULONG_PTR>(name ? _wcsdup(name) : nullptr);
  SetMenuItemInfoW(menu, item, byPosition ? TRUE : FALSE, &info);
}
