// Page groups: their registry, their menu entries, and how pages show and hide them.
#include "core/page/page_group.hpp"
#include "core/win32/library.hpp"
#include "core/win32/menu_text.hpp"
#include "core/page/page.hpp"

std::unordered_map<std::wstring, std::weak_ptr<PageGroup>> PageGroup::groups;

namespace {
void ReleaseCommand(unsigned id) {
  AppContext* context = LibraryContext();
  if (context && context->removeCommand) context->removeCommand(static_cast<int>(id));
}

// Releases every command id and script name under menu, at any depth, then the menu itself.
void DestroyMenuTree(HMENU menu) {
  for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
    HMENU sub = GetSubMenu(menu, i);
    if (sub) {
      DestroyMenuTree(sub);
    } else {
      ReleaseCommand(GetMenuItemID(menu, i));
    }
    SetMenuName(menu, static_cast<UINT>(i), 1, nullptr);
    RemoveMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
  }
  DestroyMenu(menu);
}

// Takes the entry's item out of its menu (its script name released first); false when it was
// not there.
bool TakeOut(const MenuEntry& entry) {
  int position = MenuEntryPosition(entry);
  if (position < 0) return false;
  SetMenuName(entry.menu, static_cast<UINT>(position), 1, nullptr);
  RemoveMenu(entry.menu, static_cast<UINT>(position), MF_BYPOSITION);
  return true;
}
}  // namespace

int MenuEntryPosition(const MenuEntry& entry) {
  if (!entry.menu || !IsMenu(entry.menu)) return -1;
  int count = GetMenuItemCount(entry.menu);
  for (int i = 0; i < count; ++i) {
    HMENU sub = GetSubMenu(entry.menu, i);
    if (entry.flags & MF_POPUP) {
      if (sub && sub == reinterpret_cast<HMENU>(static_cast<UINT_PTR>(entry.id))) return i;
    } else if (!sub && GetMenuItemID(entry.menu, i) == entry.id) {
      return i;
    }
  }
  return -1;
}

std::shared_ptr<PageGroup> PageGroup::getGroup(const std::wstring& name) {
  std::weak_ptr<PageGroup>& slot = groups[name];
  if (std::shared_ptr<PageGroup> live = slot.lock()) return live;
  std::shared_ptr<PageGroup> created = std::make_shared<PageGroup>(name);
  slot = created;
  return created;
}

std::shared_ptr<PageGroup> PageGroup::FindGroupContainingMenu(HMENU menu, unsigned id) {
  for (auto& slot : groups) {
    std::shared_ptr<PageGroup> group = slot.second.lock();
    if (group && group->ContainsMenu(menu, id)) return group;
  }
  return std::shared_ptr<PageGroup>();
}

PageGroup::~PageGroup() {
  if (accelerators) DestroyAcceleratorTable(accelerators);
  accelerators = nullptr;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    // An item left in its menu would carry an id that is given to another command later.
    TakeOut(*it);
    if (it->flags & MF_POPUP) {
      HMENU sub = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(it->id));
      if (IsMenu(sub)) DestroyMenuTree(sub);
    } else {
      ReleaseCommand(it->id);
    }
  }
  HWND window = LibraryMainWindow();
  if (window && !entries.empty()) DrawMenuBar(window);
}

void PageGroup::AddMenu(const std::wstring& scriptName, HMENU menu, unsigned id, unsigned position, unsigned flags) {
  MenuEntry entry;
  entry.menu = menu;
  entry.id = id;
  entry.position = position;
  entry.flags = flags;
  entry.scriptName = scriptName;
  entries.push_back(entry);
}

void PageGroup::RemoveMenu(HMENU menu, unsigned id) {
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->menu == menu && it->id == id) {
      entries.erase(it);
      return;
    }
  }
}

bool PageGroup::ContainsMenu(HMENU menu, unsigned id) const {
  for (const MenuEntry& entry : entries)
    if (entry.menu == menu && entry.id == id) return true;
  return false;
}

MenuEntry* PageGroup::ContainsMenu(const std::wstring& scriptName) {
  for (MenuEntry& entry : entries)
    if (entry.scriptName == scriptName) return &entry;
  return nullptr;
}

void Page::AddPageGroup(std::shared_ptr<PageGroup> group) {
  if (!group || groups.count(group->name)) return;
  groups[group->name] = group;
  ShowPageGroup(group);
}

void Page::RemovePageGroup(std::shared_ptr<PageGroup> group) {
  if (!group) return;
  auto it = groups.find(group->name);
  if (it == groups.end()) return;
  groups.erase(it);
  HidePageGroup(group);
}

void Page::HidePageGroup(std::shared_ptr<PageGroup> group) {
  if (!group) return;
  for (MenuEntry& entry : group->entries) {
    int position = MenuEntryPosition(entry);
    // An item already out (the group is shared with another page that hid it) keeps the label
    // and name saved then.
    if (position < 0) continue;
    entry.label = GetMenuStringW(entry.menu, static_cast<UINT>(position), MF_BYPOSITION);
    entry.scriptName = GetMenuName(entry.menu, static_cast<UINT>(position), 1);
    TakeOut(entry);
  }
}

void Page::ShowPageGroup(std::shared_ptr<PageGroup> group) {
  if (!group) return;
  for (MenuEntry& entry : group->entries) {
    // A group held by several pages is shown once.
    if (MenuEntryPosition(entry) >= 0) continue;
    InsertMenuW(entry.menu, entry.position, entry.flags | MF_BYPOSITION, entry.id, entry.label.c_str());
    int position = MenuEntryPosition(entry);
    if (position >= 0 && !entry.scriptName.empty())
      SetMenuName(entry.menu, static_cast<UINT>(position), 1, entry.scriptName.c_str());
  }
}
