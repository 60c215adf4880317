// The menu work behind the script type MenuItem, without the interpreter: what an item object
// designates, its lookups, attributes, additions and removal. Every function here runs on the
// UI thread (menus, accelerator tables, the command registry and page groups belong to it).
#pragma once
#include "core/abi/py_holder.hpp"
#include <windows.h>
#include <memory>
#include <string>

class Page;
class PageGroup;

// The id every script separator outside a group carries.
constexpr unsigned kSeparatorId = 0xEFFF;

// What an item object designates: the item of menu that carries submenu (a submenu item) or
// id (any other item). The root has no menu and the menu bar as submenu. position is where
// the item stood when the object was made: the first place to look for it again. generation
// tells the item from a later one that takes its id or place once it has been removed.
struct MenuItemRef {
  HMENU menu = nullptr;
  HMENU submenu = nullptr;
  unsigned id = 0;
  int position = -1;
  std::weak_ptr<PageGroup> group;
  unsigned generation = 0;
};

// The menu bar as the root item.
MenuItemRef RootMenuItem();
// False once the item has been removed: the object then acts on nothing for good, whatever
// takes its id or place later. A command item is known by its command (CommandGeneration); a
// submenu item by its submenu; a separator outside a group (all share one id) by its menu, so
// removing one separator leaves every older object of a separator of that menu inert.
bool MenuItemCurrent(const MenuItemRef& item);
// Records that the item of menu (with that submenu, or that id) has been removed.
void RetireMenuItem(HMENU menu, HMENU submenu, unsigned id);
// Where the item stands in its menu now, or -1 when it is gone (or for the root). Only the
// item's own menu is searched, so an item that is gone never reaches another one.
int MenuItemPosition(const MenuItemRef& item);
// The child at index (negative from the end); false when there is none.
bool MenuItemChild(const MenuItemRef& parent, int index, MenuItemRef& child);
// The first child with that script name; false when there is none.
bool MenuItemChildByName(const MenuItemRef& parent, const std::wstring& name, MenuItemRef& child);

// The group's shortcuts when it is alive, else the main table.
HACCEL* MenuItemTable(const MenuItemRef& item);
// The name of the group of menu items and shortcuts that only one page shows.
std::wstring PageGroupName(const Page* page);
// The group a script menu item or shortcut goes to: the current page's own when specific and
// a page is current, else the named one, given to the current page so that it shows and acts.
// Empty when no name results; empty with unheld set when no page would hold the group: it
// would die with the caller's reference and take its items and shortcuts with it.
std::shared_ptr<PageGroup> ScriptGroup(std::wstring name, bool specific, bool& unheld);

std::wstring MenuItemName(const MenuItemRef& item);
void SetMenuItemName(const MenuItemRef& item, const std::wstring& name);
// The label without its shortcut text.
std::wstring MenuItemLabel(const MenuItemRef& item);
// The label, followed by the shortcut text of the item's current shortcut.
void SetMenuItemLabel(const MenuItemRef& item, const std::wstring& label);
// MFS_* state and MFT_* type of the item; 0 when it cannot be read.
void MenuItemStateAndType(const MenuItemRef& item, UINT& state, UINT& type);
void SetMenuItemEnabled(const MenuItemRef& item, bool enabled);
void SetMenuItemChecked(const MenuItemRef& item, bool checked);
void SetMenuItemRadio(const MenuItemRef& item, bool radio);
// The untranslated shortcut text of the command, "" when none.
std::wstring MenuItemAccelerator(const MenuItemRef& item);
// False (and nothing changes) when the text names no key.
bool SetMenuItemAccelerator(const MenuItemRef& item, const std::wstring& text);
// The command's script callable, empty when it has none.
PyObjectHolder MenuItemAction(const MenuItemRef& item);
// An empty action leaves the command registered with nothing to run, so its id stays the
// item's own.
void SetMenuItemAction(const MenuItemRef& item, const PyObjectHolder& action);
// A command id of the item's own that runs nothing until an action is set.
int RegisterEmptyCommand();
// Runs the item's command as if the user had chosen it.
void RunMenuItem(const MenuItemRef& item);

struct MenuItemAddition {
  std::wstring label, accelerator, name, group;
  bool hasIndex = false;
  int index = 0;
  PyObjectHolder action;
  bool submenu = false, separator = false, specific = false;
};
// Adds an item to parent's submenu; false when nothing was added (parent is no submenu, or
// the item's group would be held by no page and so never show its item).
bool AddMenuItem(const MenuItemRef& parent, const MenuItemAddition& addition, MenuItemRef& added);
// Takes the item out of its menu with its script name, command and shortcut (for a submenu,
// those of every item under it); an item that is gone changes nothing.
void RemoveMenuItem(const MenuItemRef& item);
