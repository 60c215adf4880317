// The window object's menus attribute: the menu bar as a morvix.MenuItem.
#include "app/script/menu_item/py_menu_item.hpp"
#include "app/script/window/py_window.hpp"

namespace {
// A new root object at every read.
PyObject* GetMenus(PyObject*, void*) { return NewRootMenuItem(); }
}  // namespace

std::vector<PyGetSetDef> WindowMenuAttributes() { return {{"menus", GetMenus, nullptr, nullptr, nullptr}}; }
