// The menu work of script menu items: finding items again, lookups and attributes.
#include "app/script/menu_item/py_menu_item_native.hpp"
#include "app/host/host_context.hpp"
#include "app/host/registries.hpp"
#include "app/host/shell_state.hpp"
#include "app/settings/accelerators.hpp"
#include "app/settings/key_names.hpp"
#include "core/page/page.hpp"
#include "core/page/page_group.hpp"
#include "core/text/text_utils.hpp"
#include "core/win32/menu_text.hpp"
#include "resources/app/command_ids.h"
#include <unordered_map>

namespace {
// How often an item known by its submenu, and a separator of a menu, has been removed; owned by
// the UI thread.
typedef std::unordered_map<HMENU, unsigned> Retirements;
Retirements& retiredSubmenus() {
  static Retirements table;
  return table;
}
Retirements& retiredSeparators() {
  static Retirements table;
  return table;
}

// The count an item is known by when its id is not its own (null for a command).
Retirements* RetirementsOf(HMENU submenu, unsigned id) {
  if (submenu) return &retiredSubmenus();
  return id == kSeparatorId ? &retiredSeparators() : nullptr;
}

unsigned ItemGeneration(const MenuItemRef& item) {
  Retirements* table = RetirementsOf(item.submenu, item.id);
  if (!table) return CommandGeneration(static_cast<int>(item.id));
  auto it = table->find(item.submenu ? item.submenu : item.menu);
  return it == table->end() ? 0 : it->second;
}

bool IsItemAt(const MenuItemRef& item, int position) {
  HMENU sub = GetSubMenu(item.menu, position);
  if (item.submenu) return sub == item.submenu;
  return !sub && GetMenuItemID(item.menu, position) == item.id;
}

bool IsCommand(const MenuItemRef& item) { return item.menu && !item.submenu; }

void ReadStateAndType(HMENU menu, int position, UINT& state, UINT& type) {
  MENUITEMINFOW info = {sizeof info};
  info.fMask = MIIM_STATE | MIIM_FTYPE;
  bool read = GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
  state = read ? info.fState : 0;
  type = read ? info.fType : 0;
}

// The shortcut decoration of a label: two tabs and the translated key text, "" without one.
std::wstring ShortcutSuffix(const MenuItemRef& item) {
  if (!IsCommand(item)) return std::wstring();
  int cmd = static_cast<int>(item.id), flags = 0, key = 0;
  if (!FindAcceleratorEntry(MenuItemTable(item), cmd, flags, key)) return std::wstring();
  return L"\t\t" + KeyCodeToName(flags, key, true);
}
}  // namespace

MenuItemRef RootMenuItem() {
  MenuItemRef root;
  root.submenu = shellState.menuBar;
  return root;
}

bool MenuItemCurrent(const MenuItemRef& item) { return ItemGeneration(item) == item.generation; }

void RetireMenuItem(HMENU menu, HMENU submenu, unsigned id) {
  if (Retirements* table = RetirementsOf(submenu, id)) (*table)[submenu ? submenu : menu]++;
}

int MenuItemPosition(const MenuItemRef& item) {
  if (!item.menu || !IsMenu(item.menu) || !MenuItemCurrent(item)) return -1;
  int count = GetMenuItemCount(item.menu);
  if (item.position >= 0 && item.position < count && IsItemAt(item, item.position)) return item.position;
  for (int i = 0; i < count; ++i)
    if (IsItemAt(item, i)) return i;
  return -1;
}

bool MenuItemChild(const MenuItemRef& parent, int index, MenuItemRef& child) {
  if (!parent.submenu || !IsMenu(parent.submenu) || !MenuItemCurrent(parent)) return false;
  int count = GetMenuItemCount(parent.submenu);
  if (index < 0) index += count;
  if (index < 0 || index >= count) return false;
  MENUITEMINFOW info = {sizeof info};
  info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_DATA;
  if (!GetMenuItemInfoW(parent.submenu, static_cast<UINT>(index), TRUE, &info)) return false;
  child = MenuItemRef();
  child.menu = parent.submenu;
  child.submenu = info.hSubMenu;
  child.id = info.wID;
  child.position = index;
  std::shared_ptr<PageGroup> group = parent.group.lock();
  if (!group)
    group = PageGroup::FindGroupContainingMenu(parent.submenu,
                                               child.submenu ? reinterpret_cast<UINT_PTR>(child.submenu) : child.id);
  child.group = group;
  child.generation = ItemGeneration(child);
  return true;
}

bool MenuItemChildByName(const MenuItemRef& parent, const std::wstring& name, MenuItemRef& child) {
  if (!parent.submenu || !IsMenu(parent.submenu) || !MenuItemCurrent(parent)) return false;
  int count = GetMenuItemCount(parent.submenu);
  for (int i = 0; i < count; ++i)
    if (GetMenuName(parent.submenu, static_cast<UINT>(i), 1) == name) return MenuItemChild(parent, i, child);
  return false;
}

HACCEL* MenuItemTable(const MenuItemRef& item) {
  std::shared_ptr<PageGroup> group = item.group.lock();
  // The group outlives this call: a page holds it, or it was already dead.
  return group ? &group->accelerators : appContext.accelTable;
}

std::wstring PageGroupName(const Page* page) { return snwprintf(32, L"Page@%p", page); }

std::shared_ptr<PageGroup> ScriptGroup(std::wstring name, bool specific, bool& unheld) {
  unheld = false;
  const PagePtr& page = shellState.currentPage;
  if (specific && page) name = PageGroupName(page.get());
  if (name.empty()) return std::shared_ptr<PageGroup>();
  std::shared_ptr<PageGroup> group = PageGroup::getGroup(name);
  if (page) page->AddPageGroup(group);
  unheld = group.use_count() == 1;
  return unheld ? std::shared_ptr<PageGroup>() : group;
}

std::wstring MenuItemName(const MenuItemRef& item) {
  int position = MenuItemPosition(item);
  return position < 0 ? std::wstring() : GetMenuName(item.menu, static_cast<UINT>(position), 1);
}

void SetMenuItemName(const MenuItemRef& item, const std::wstring& name) {
  int position = MenuItemPosition(item);
  if (position >= 0) SetMenuName(item.menu, static_cast<UINT>(position), 1, name.c_str());
}

std::wstring MenuItemLabel(const MenuItemRef& item) {
  int position = MenuItemPosition(item);
  if (position < 0) return std::wstring();
  std::wstring text = GetMenuStringW(item.menu, static_cast<UINT>(position), MF_BYPOSITION);
  return text.substr(0, text.find_first_of(L"\t\a"));
}

void SetMenuItemLabel(const MenuItemRef& item, const std::wstring& label) {
  int position = MenuItemPosition(item);
  if (position < 0) return;
  std::wstring text = label + ShortcutSuffix(item);
  // Only the text changes: the item keeps its id, submenu, state and script name.
  MENUITEMINFOW info = {sizeof info};
  info.fMask = MIIM_STRING;
  info.dwTypeData = &text[0];
  SetMenuItemInfoW(item.menu, static_cast<UINT>(position), TRUE, &info);
  DrawMenuBar(shellState.mainWindow);
}

void MenuItemStateAndType(const MenuItemRef& item, UINT& state, UINT& type) {
  state = type = 0;
  int position = MenuItemPosition(item);
  if (position >= 0) ReadStateAndType(item.menu, position, state, type);
}

void SetMenuItemEnabled(const MenuItemRef& item, bool enabled) {
  int position = MenuItemPosition(item);
  if (position < 0) return;
  EnableMenuItem(item.menu, static_cast<UINT>(position),
                 MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
  DrawMenuBar(shellState.mainWindow);
}

void SetMenuItemChecked(const MenuItemRef& item, bool checked) {
  int position = MenuItemPosition(item);
  if (position < 0 || !IsCommand(item)) return;
  CheckMenuItem(item.menu, static_cast<UINT>(position), MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void SetMenuItemRadio(const MenuItemRef& item, bool radio) {
  int position = MenuItemPosition(item);
  if (position < 0 || !IsCommand(item)) return;
  UINT state = 0, type = 0;
  ReadStateAndType(item.menu, position, state, type);
  MENUITEMINFOW info = {sizeof info};
  info.fMask = MIIM_FTYPE;
  info.fType = radio ? type | MFT_RADIOCHECK : type & ~static_cast<UINT>(MFT_RADIOCHECK);
  SetMenuItemInfoW(item.menu, static_cast<UINT>(position), TRUE, &info);
}

std::wstring MenuItemAccelerator(const MenuItemRef& item) {
  if (!IsCommand(item) || !MenuItemCurrent(item)) return std::wstring();
  int cmd = static_cast<int>(item.id), flags = 0, key = 0;
  if (!FindAcceleratorEntry(MenuItemTable(item), cmd, flags, key)) return std::wstring();
  return KeyCodeToName(flags, key, false);
}

bool SetMenuItemAccelerator(const MenuItemRef& item, const std::wstring& text) {
  int flags = 0, key = 0;
  if (!IsCommand(item) || MenuItemPosition(item) < 0 || !KeyNameToCode(text, &flags, &key) || key < 1) return false;
  HACCEL* table = MenuItemTable(item);
  while (RemoveAcceleratorEntry(table, static_cast<int>(item.id))) {
  }
  AddAcceleratorEntry(table, flags, key, static_cast<int>(item.id));
  SetMenuItemLabel(item, MenuItemLabel(item));
  return true;
}

PyObjectHolder MenuItemAction(const MenuItemRef& item) {
  if (!IsCommand(item) || !MenuItemCurrent(item)) return PyObjectHolder();
  CallbackEntry* entry = FindCommand(static_cast<int>(item.id));
  return entry && !entry->native ? entry->script : PyObjectHolder();
}

int RegisterEmptyCommand() {
  return RegisterCommandFunction([] {}, 0);
}

void SetMenuItemAction(const MenuItemRef& item, const PyObjectHolder& action) {
  if (!IsCommand(item) || !MenuItemCurrent(item) || item.id < IDM_SCRIPT_FIRST || item.id >= kSeparatorId) return;
  CallbackEntry entry;
  entry.script = action;
  if (action.empty()) entry.native = [] {};
  RegisterCommand(entry, static_cast<int>(item.id));
}

void RunMenuItem(const MenuItemRef& item) {
  if (!IsCommand(item) || MenuItemPosition(item) < 0) return;
  SendMessageW(shellState.mainWindow, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
}
