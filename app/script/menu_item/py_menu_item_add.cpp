// Script menu items added to and removed from the menus, with their commands, shortcuts and
// page groups.
#include "app/host/registries.hpp"
#include "app/host/host_context.hpp"
#include "app/host/shell_state.hpp"
#include "app/script/menu_item/py_menu_item_native.hpp"
#include "app/settings/accelerators.hpp"
#include "app/settings/key_names.hpp"
#include "core/page/page_group.hpp"
#include "core/win32/menu_text.hpp"
#include "resources/app/command_ids.h"

namespace {
bool IsScriptCommand(unsigned id) { return id >= IDM_SCRIPT_FIRST && id < kSeparatorId; }

void ReleaseCommand(HACCEL* table, unsigned id) {
  if (!IsScriptCommand(id)) return;
  RemoveCommand(static_cast<int>(id));
  while (RemoveAcceleratorEntry(table, static_cast<int>(id))) {
  }
}

// The position of parent's item that the group records under that script name, or -1.
int NamedEntryPosition(const PageGroup& group, HMENU menu, const std::wstring& name) {
  for (const MenuEntry& entry : group.entries)
    if (entry.menu == menu && entry.scriptName == name) return MenuEntryPosition(entry);
  return -1;
}

// The command id of the new item: a registered one for a command (with or without an action,
// so that no two items share an id), the separators' id, or a place for a submenu's handle.
// 0 for an item that needs a registered id when none is free.
unsigned CommandIdOf(const MenuItemAddition& addition, bool inGroup) {
  if (addition.submenu) return 0;
  // A separator in a group needs an id of its own: the group finds it again by id.
  if (addition.separator) return inGroup ? static_cast<unsigned>(RegisterEmptyCommand()) : kSeparatorId;
  if (addition.action.empty()) return static_cast<unsigned>(RegisterEmptyCommand());
  CallbackEntry entry;
  entry.script = addition.action;
  return static_cast<unsigned>(RegisterCommand(entry, 0));
}

// Binds the shortcut to the command and gives the label its text.
std::wstring BindShortcut(const MenuItemAddition& addition, unsigned id, HACCEL* table) {
  int flags = 0, key = 0;
  if (addition.submenu || addition.separator || addition.accelerator.empty() ||
      !KeyNameToCode(addition.accelerator, &flags, &key) || key < 1)
    return addition.label;
  if (!AddAcceleratorEntry(table, flags, key, static_cast<int>(id))) return addition.label;
  return addition.label + L"\t\t" + KeyCodeToName(flags, key, true);
}

int InsertPosition(HMENU menu, const MenuItemAddition& addition) {
  int count = GetMenuItemCount(menu);
  int position = addition.hasIndex ? addition.index : -1;
  if (position < 0) position = count + position + 1;
  return position < 0 ? 0 : position > count ? count : position;
}

// Releases the script names, commands, shortcuts and group entries of everything under menu.
void ReleaseMenuTree(HMENU menu, PageGroup* group, HACCEL* table) {
  for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
    HMENU sub = GetSubMenu(menu, i);
    unsigned id = sub ? 0 : GetMenuItemID(menu, i);
    if (sub) ReleaseMenuTree(sub, group, table);
    RetireMenuItem(menu, sub, id);
    ReleaseCommand(table, id);
    if (group) group->RemoveMenu(menu, sub ? static_cast<unsigned>(reinterpret_cast<UINT_PTR>(sub)) : id);
    SetMenuName(menu, static_cast<UINT>(i), 1, nullptr);
  }
}
}  // namespace

bool AddMenuItem(const MenuItemRef& parent, const MenuItemAddition& addition, MenuItemRef& added) {
  if (!parent.submenu || !IsMenu(parent.submenu) || !MenuItemCurrent(parent)) return false;
  // The page's own group, else the named one, else the parent's.
  bool unheld = false;
  std::shared_ptr<PageGroup> group = ScriptGroup(addition.group, addition.specific, unheld);
  if (unheld) return false;
  if (!group) group = parent.group.lock();
  if (group && !addition.name.empty()) {
    int existing = NamedEntryPosition(*group, parent.submenu, addition.name);
    if (existing >= 0) return MenuItemChild(parent, existing, added);
  }
  HACCEL* table = group ? &group->accelerators : appContext.accelTable;
  unsigned id = CommandIdOf(addition, group != nullptr);
  if (id == 0 && !addition.submenu) return false;  // no command id is free
  std::wstring label = BindShortcut(addition, id, table);
  int position = InsertPosition(parent.submenu, addition);
  HMENU submenu = addition.submenu ? CreateMenu() : nullptr;
  UINT flags = MF_BYPOSITION | (submenu ? MF_POPUP | MF_STRING : addition.separator ? MF_SEPARATOR : MF_STRING);
  UINT_PTR item = submenu ? reinterpret_cast<UINT_PTR>(submenu) : id;
  if (!InsertMenuW(parent.submenu, static_cast<UINT>(position), flags, item,
                   addition.separator ? L"" : label.c_str())) {
    ReleaseCommand(table, id);
    if (submenu) DestroyMenu(submenu);
    return false;
  }
  if (!addition.name.empty()) SetMenuName(parent.submenu, static_cast<UINT>(position), 1, addition.name.c_str());
  if (group)
    group->AddMenu(addition.name, parent.submenu, static_cast<unsigned>(item), static_cast<unsigned>(position),
                   submenu              ? MF_POPUP
                   : addition.separator ? MF_SEPARATOR
                                        : 0);
  DrawMenuBar(shellState.mainWindow);
  return MenuItemChild(parent, position, added);
}

void RemoveMenuItem(const MenuItemRef& item) {
  int position = MenuItemPosition(item);
  if (position < 0) return;
  HACCEL* table = MenuItemTable(item);
  std::shared_ptr<PageGroup> group = item.group.lock();
  if (item.submenu) ReleaseMenuTree(item.submenu, group.get(), table);
  SetMenuName(item.menu, static_cast<UINT>(position), 1, nullptr);
  DeleteMenu(item.menu, static_cast<UINT>(position), MF_BYPOSITION);
  RetireMenuItem(item.menu, item.submenu, item.id);
  if (group)
    group->RemoveMenu(item.menu,
                      item.submenu ? static_cast<unsigned>(reinterpret_cast<UINT_PTR>(item.submenu)) : item.id);
  if (!item.submenu) ReleaseCommand(table, item.id);
  DrawMenuBar(shellState.mainWindow);
}
