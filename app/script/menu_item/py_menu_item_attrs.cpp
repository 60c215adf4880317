// The attributes of morvix.MenuItem; the menu work runs on the UI thread, conversions here.
#include "app/script/menu_item/py_menu_item.hpp"
#include "core/page/page_group.hpp"
#include "core/script/py_binding.hpp"

namespace {
const MenuItemRef& ItemOf(PyObject* self) { return reinterpret_cast<PyMenuItem*>(self)->item; }

// A text read on the UI thread.
PyObject* TextOf(PyObject* self, std::wstring (*read)(const MenuItemRef&)) {
  MenuItemRef item = ItemOf(self);
  std::wstring text;
  if (!RunOnUIThread([&] { text = read(item); })) return nullptr;
  return ToPyObject(text);
}

// A setter's value converted here and applied on the UI thread; 0, or -1 with the error set.
template <typename T>
int Apply(PyObject* self, PyObject* value, void (*write)(const MenuItemRef&, const T&)) {
  MenuItemRef item = ItemOf(self);
  T converted{};
  if (!Convert(value, converted)) return -1;
  return RunOnUIThread([&] { write(item, converted); }) ? 0 : -1;
}

template <void (*write)(const MenuItemRef&, bool)>
void WriteBool(const MenuItemRef& item, const bool& value) {
  write(item, value);
}

PyObject* GetName(PyObject* self, void*) { return TextOf(self, MenuItemName); }
int SetName(PyObject* self, PyObject* value, void*) { return Apply<std::wstring>(self, value, SetMenuItemName); }

PyObject* GetLabel(PyObject* self, void*) { return TextOf(self, MenuItemLabel); }
int SetLabel(PyObject* self, PyObject* value, void*) { return Apply<std::wstring>(self, value, SetMenuItemLabel); }

PyObject* GetAccelerator(PyObject* self, void*) { return TextOf(self, MenuItemAccelerator); }
int SetAccelerator(PyObject* self, PyObject* value, void*) {
  if (!value) return 0;  // deleting changes nothing
  return Apply<std::wstring>(
      self, value, [](const MenuItemRef& item, const std::wstring& text) { SetMenuItemAccelerator(item, text); });
}

PyObject* GetAction(PyObject* self, void*) {
  MenuItemRef item = ItemOf(self);
  PyObjectHolder action;
  if (!RunOnUIThread([&] { action = MenuItemAction(item); })) return nullptr;
  PyObject* callable = action.get() ? action.get() : Py_None;
  Py_INCREF(callable);
  return callable;
}
int SetAction(PyObject* self, PyObject* value, void*) {
  PyObjectHolder action;
  if (!ConvertCallableOrNone(value, action)) return -1;
  MenuItemRef item = ItemOf(self);
  return RunOnUIThread([&] { SetMenuItemAction(item, action); }) ? 0 : -1;
}

// MFS_* state bits (type false) or MFT_* type bits (type true) read on the UI thread.
PyObject* HasFlag(PyObject* self, bool type, UINT flags, bool commandsOnly) {
  MenuItemRef item = ItemOf(self);
  if (commandsOnly && item.submenu) return ToPyObject(false);
  UINT state = 0, types = 0;
  if (!RunOnUIThread([&] { MenuItemStateAndType(item, state, types); })) return nullptr;
  return ToPyObject(((type ? types : state) & flags) != 0);
}

PyObject* GetEnabled(PyObject* self, void*) {
  PyObject* disabled = HasFlag(self, false, MFS_GRAYED | MFS_DISABLED, false);
  if (!disabled) return nullptr;
  bool enabled = disabled == Py_False;
  Py_DECREF(disabled);
  return ToPyObject(enabled);
}
int SetEnabled(PyObject* self, PyObject* value, void*) {
  return Apply<bool>(self, value, WriteBool<SetMenuItemEnabled>);
}

PyObject* GetChecked(PyObject* self, void*) { return HasFlag(self, false, MFS_CHECKED, false); }
int SetChecked(PyObject* self, PyObject* value, void*) {
  return Apply<bool>(self, value, WriteBool<SetMenuItemChecked>);
}

PyObject* GetRadio(PyObject* self, void*) { return HasFlag(self, true, MFT_RADIOCHECK, true); }
int SetRadio(PyObject* self, PyObject* value, void*) { return Apply<bool>(self, value, WriteBool<SetMenuItemRadio>); }

PyObject* GetSubmenu(PyObject* self, void*) { return ToPyObject(ItemOf(self).submenu != nullptr); }

PyObject* GetLength(PyObject* self, void*) {
  HMENU submenu = ItemOf(self).submenu;
  return PyLong_FromLong(submenu ? SubmenuLength(submenu) : -1);
}

PyObject* GetId(PyObject* self, void*) { return PyLong_FromUnsignedLong(ItemOf(self).id); }

PyObject* GetParent(PyObject* self, void*) {
  PyObject* parent = reinterpret_cast<PyMenuItem*>(self)->parent;
  if (!parent) parent = Py_None;
  Py_INCREF(parent);
  return parent;
}

PyObject* GetGroup(PyObject* self, void*) {
  MenuItemRef item = ItemOf(self);
  bool alive = false;
  std::wstring name;
  // On the UI thread: holding the group even briefly must never make this thread its last owner.
  if (!RunOnUIThread([&] {
        std::shared_ptr<PageGroup> group = item.group.lock();
        alive = group != nullptr;
        if (group) name = group->name;
      }))
    return nullptr;
  if (!alive) {
    Py_INCREF(Py_None);
    return Py_None;
  }
  return ToPyObject(name);
}
}  // namespace

std::vector<PyGetSetDef> MenuItemAttributes() {
  return {{"name", GetName, SetName, nullptr, nullptr},
          {"label", GetLabel, SetLabel, nullptr, nullptr},
          {"accelerator", GetAccelerator, SetAccelerator, nullptr, nullptr},
          {"action", GetAction, SetAction, nullptr, nullptr},
          {"enabled", GetEnabled, SetEnabled, nullptr, nullptr},
          {"checked", GetChecked, SetChecked, nullptr, nullptr},
          {"radio", GetRadio, SetRadio, nullptr, nullptr},
          {"submenu", GetSubmenu, nullptr, nullptr, nullptr},
          {"length", GetLength, nullptr, nullptr, nullptr},
          {"id", GetId, nullptr, nullptr, nullptr},
          {"parent", GetParent, nullptr, nullptr, nullptr},
          {"group", GetGroup, nullptr, nullptr, nullptr}};
}
