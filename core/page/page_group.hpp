// A named set of menu items and accelerators that belongs to pages: while a page that holds it
// is current its items stand in the menus and the message loop tries its accelerators.
#pragma once
#include "core/abi/api.hpp"
#include <windows.h>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// One menu item of a group. For a submenu item id holds the submenu's handle and flags MF_POPUP.
struct TLM_API MenuEntry {
  HMENU menu = nullptr;
  unsigned id = 0;
  unsigned position = 0;
  unsigned flags = 0;
  std::wstring label;       // saved when the item leaves its menu
  std::wstring scriptName;  // the item's script name
};

class TLM_API PageGroup {
 public:
  // The live group of that name, else a new one.
  static std::shared_ptr<PageGroup> getGroup(const std::wstring& name);
  // The first live group with an entry for that item; empty when none.
  static std::shared_ptr<PageGroup> FindGroupContainingMenu(HMENU menu, unsigned id);
  // Every group by name; owns nothing (pages and callers hold the groups).
  static std::unordered_map<std::wstring, std::weak_ptr<PageGroup>> groups;

  explicit PageGroup(const std::wstring& name) : name(name) {}
  // Takes its items out of their menus, destroys its accelerator table and submenus and
  // releases every command id under it.
  ~PageGroup();
  PageGroup(const PageGroup&) = delete;
  PageGroup& operator=(const PageGroup&) = delete;

  // Records an item that is already in menu at position.
  void AddMenu(const std::wstring& name, HMENU menu, unsigned id, unsigned position, unsigned flags);
  void RemoveMenu(HMENU menu, unsigned id);
  bool ContainsMenu(HMENU menu, unsigned id) const;
  // The first entry with that script name (exact), or null.
  MenuEntry* ContainsMenu(const std::wstring& name);

  const std::wstring name;
  HACCEL accelerators = nullptr;
  std::vector<MenuEntry> entries;
};

// The position of the entry's item in its menu, or -1 when it is not there.
TLM_API int MenuEntryPosition(const MenuEntry& entry);
