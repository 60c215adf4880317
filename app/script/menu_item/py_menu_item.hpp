// The script type morvix.MenuItem: a view of one item of the program's menus (the root is the
// menu bar), made anew by every lookup.
#pragma once
#include "app/script/menu_item/py_menu_item_native.hpp"
#include "core/abi/python34.hpp"
#include <vector>

struct PyMenuItem {
  PyObject_HEAD PyObject* parent;  // the item this one was found or made through; null for the root
  MenuItemRef item;
};

// A new item object (null with the error set).
PyObject* NewMenuItem(PyObject* parent, const MenuItemRef& item);
// The menu bar as a new root item.
PyObject* NewRootMenuItem();
// The item's child at an int key or with a str key's script name, or None; TypeError
// "key must be int or str" for any other key.
PyObject* MenuItemChildObject(PyObject* self, PyObject* key);
std::vector<PyGetSetDef> MenuItemAttributes();
// The number of items of a submenu, read on the calling thread; 0 once it has been removed.
int SubmenuLength(HMENU submenu);
// Readies the type and adds it to the module as "MenuItem"; false (nothing added) when the
// type cannot be readied.
bool PyRegister_MenuItem(PyObject* module);
