// The script type morvix.MenuItem: objects, lookups, len(), calls, add and remove.
#include "app/script/menu_item/py_menu_item.hpp"
#include "core/script/py_binding.hpp"
#include <new>

namespace {
// Only the name and the object size are set here; ReadyMenuItemType fills in the other slots
// before the first object is made.
PyTypeObject menuItemType = {PyVarObject_HEAD_INIT(nullptr, 0) "morvix.MenuItem", sizeof(PyMenuItem)};

// The table of the type lives as long as the type; built once, on the script thread.
std::vector<PyGetSetDef> attributes;

// Does not check the type of self: callers pass only MenuItem objects. The reference is valid as
// long as the object lives.
const MenuItemRef& ItemOf(PyObject* self) { return reinterpret_cast<PyMenuItem*>(self)->item; }

PyObject* ReturnNone() {
  Py_INCREF(Py_None);
  return Py_None;
}

PyObject* RaiseNotASubmenu() { return Raise(PyExc_ValueError, "not a submenu"); }
PyObject* RaiseNameAndIndex() { return Raise(PyExc_ValueError, "only whether name or index may be specified"); }
PyObject* RaiseNotAKey() { return Raise(PyExc_TypeError, "key must be int or str"); }

// Undoes NewMenuItem: the item was built by placement new, so its destructor is called by hand
// before the memory is freed. Releasing the parent may in turn free a chain of parents that only
// this object kept alive.
void MenuItemDealloc(PyObject* self) {
  PyMenuItem* object = reinterpret_cast<PyMenuItem*>(self);
  Py_CLEAR(object->parent);
  object->item.~MenuItemRef();
  Py_TYPE(self)->tp_free(self);
}

int MenuItemInit(PyObject*, PyObject*, PyObject*) { return 0; }

// Attributes and methods first; a name that is neither looks for a child of that name.
PyObject* MenuItemLookup(PyObject* self, PyObject* key) {
  // Serves both item.name and item[key], so item["add"] gives the method, not a child called
  // "add". An integer key goes straight to the children.
  if (PyUnicode_Check(key)) {
    PyObject* found = PyObject_GenericGetAttr(self, key);
    // Only an AttributeError leads on to the children; another error raised by a getter is passed
    // on. A name that matches no child either gives None rather than an AttributeError.
    if (found || !PyErr_ExceptionMatches(PyExc_AttributeError)) return found;
    PyErr_Clear();
  }
  return MenuItemChildObject(self, key);
}

Py_ssize_t MenuItemLength(PyObject* self) {
  // len() cannot report -1 for a command: a negative length is an interpreter error.
  if (!ItemOf(self).submenu) {
    RaiseNotASubmenu();
    return -1;
  }
  return SubmenuLength(ItemOf(self).submenu);
}

// Arguments of the call are accepted and ignored.
PyObject* MenuItemCall(PyObject* self, PyObject*, PyObject*) {
  MenuItemRef item = ItemOf(self);
  // The command may show a dialog (Open, Find, the About box).
  if (!RunModalOnUIThread([&] { RunMenuItem(item); })) return nullptr;
  return ReturnNone();
}

bool ConvertIndex(PyObject* index, MenuItemAddition& addition) {
  // Kept apart from the value so that an index of 0 differs from no index at all.
  addition.hasIndex = IsGiven(index);
  return ConvertOptional(index, addition.index);
}

PyObject* MenuItemAdd(PyObject* self, PyObject* args, PyObject* keywords) {
  // The order must match both the format string, one required argument and eight optional ones,
  // and the list of pointers passed to the parser.
  static const char* names[] = {"label",   "action",    "index",    "accelerator", "name",
                                "submenu", "separator", "specific", "group",       nullptr};
  // The parser leaves arguments that were not given untouched, so the optional ones must start as
  // null; label is required and is set whenever parsing succeeds.
  PyObject *label, *action = nullptr, *index = nullptr, *accelerator = nullptr, *name = nullptr, *submenu = nullptr,
                   *separator = nullptr, *specific = nullptr, *group = nullptr;
  if (!PyArg_ParseTupleAndKeywords(args, keywords, "O|OOOOOOOO", const_cast<char**>(names), &label, &action, &index,
                                   &accelerator, &name, &submenu, &separator, &specific, &group))
    return nullptr;
  MenuItemAddition addition;
  ConversionErrors errors;
  errors(ConvertOptional(group, addition.group));
  errors(Convert(specific, addition.specific));
  errors(Convert(separator, addition.separator));
  errors(Convert(submenu, addition.submenu));
  errors(Convert(name, addition.name));
  errors(Convert(accelerator, addition.accelerator));
  errors(ConvertIndex(index, addition));
  errors(ConvertCallableOrNone(action, addition.action));
  errors(Convert(label, addition.label));
  // All Python values are converted on this thread first; the UI thread gets only the finished
  // addition, and nothing is added when a conversion failed.
  if (errors.Raised()) return nullptr;
  MenuItemRef parent = ItemOf(self), added;
  bool done = false;
  if (!RunOnUIThread([&] { done = AddMenuItem(parent, addition, added); })) return nullptr;
  // An addition that AddMenuItem turns down gives None without an exception; otherwise the new
  // object keeps self as its parent.
  return done ? NewMenuItem(self, added) : ReturnNone();
}

// Returns the submenu itself, so removals can be chained: item.remove("a").remove("b"). A key
// without a matching child changes nothing and still returns self.
PyObject* RemoveChild(PyObject* self, PyObject* key) {
  if (!ItemOf(self).submenu) return RaiseNotASubmenu();
  // Children only: an attribute of the same name (parent, say) is never what is removed.
  PyObject* child = MenuItemChildObject(self, key);
  if (!child) return nullptr;
  bool ran = true;
  // A missing child comes back as None, which this test skips. The exact comparison is enough
  // because NewMenuItem makes objects of this very type.
  if (Py_TYPE(child) == &menuItemType) {
    MenuItemRef item = ItemOf(child);
    ran = RunOnUIThread([&] { RemoveMenuItem(item); });
  }
  Py_DECREF(child);
  if (!ran) return nullptr;
  Py_INCREF(self);
  return self;
}

PyObject* MenuItemRemove(PyObject* self, PyObject* args, PyObject* keywords) {
  static const char* names[] = {"name", "index", nullptr};
  PyObject *name = nullptr, *index = nullptr;
  if (!PyArg_ParseTupleAndKeywords(args, keywords, "|OO", const_cast<char**>(names), &name, &index)) return nullptr;
  if (name && index) return RaiseNameAndIndex();
  // The key's own type decides how it is looked up, so remove(2) removes by position although 2
  // arrives as name. With neither argument the item itself is removed and the result is None.
  if (name || index) return RemoveChild(self, name ? name : index);
  MenuItemRef item = ItemOf(self);
  if (!RunOnUIThread([&] { RemoveMenuItem(item); })) return nullptr;
  return ReturnNone();
}

PyMethodDef methods[] = {{"add", WithKeywords(MenuItemAdd), METH_VARARGS | METH_KEYWORDS, nullptr},
                         {"remove", WithKeywords(MenuItemRemove), METH_VARARGS | METH_KEYWORDS, nullptr},
                         {}};

PyMappingMethods mapping = {MenuItemLength, MenuItemLookup, nullptr};

bool ReadyMenuItemType() {
  // Both NewMenuItem and PyRegister_MenuItem come through here, so whichever runs first prepares
  // the type and later calls return at once.
  if (menuItemType.tp_flags & Py_TPFLAGS_READY) return true;
  attributes = MenuItemAttributes();
  // The empty entry ends the table. It must be added before data() is taken below: growing the
  // vector later could move the entries the type points to.
  attributes.push_back(PyGetSetDef{});
  menuItemType.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE;
  menuItemType.tp_dealloc = MenuItemDealloc;
  menuItemType.tp_init = MenuItemInit;
  menuItemType.tp_call = MenuItemCall;
  menuItemType.tp_getattro = MenuItemLookup;
  menuItemType.tp_as_mapping = &mapping;
  menuItemType.tp_methods = methods;
  menuItemType.tp_getset = attributes.data();
  return PyType_Ready(&menuItemType) == 0;
}
}  // namespace

PyObject* NewMenuItem(PyObject* parent, const MenuItemRef& item) {
  if (!ReadyMenuItemType()) return nullptr;
  // The allocation gives zeroed memory but runs no C++ constructor, hence the placement new below.
  PyObject* object = PyType_GenericAlloc(&menuItemType, 0);
  if (!object) return nullptr;
  PyMenuItem* menuItem = reinterpret_cast<PyMenuItem*>(object);
  new (&menuItem->item) MenuItemRef(item);
  // The child holds a reference to its parent for its whole life; the root item has none, so
  // parent may be null.
  Py_XINCREF(parent);
  menuItem->parent = parent;
  return object;
}

int SubmenuLength(HMENU submenu) {
  int count = GetMenuItemCount(submenu);
  // GetMenuItemCount gives -1 for a handle that is not a menu; that counts as empty, which also
  // keeps len() from returning a negative number.
  return count < 0 ? 0 : count;
}

PyObject* NewRootMenuItem() { return NewMenuItem(nullptr, RootMenuItem()); }

// Null means an exception is set, None that there is no such child. The UI thread fills child and
// found through references to these locals, which works because RunOnUIThread waits for the work
// to finish.
PyObject* MenuItemChildObject(PyObject* self, PyObject* key) {
  MenuItemRef parent = ItemOf(self), child;
  bool found = false;
  if (PyLong_Check(key)) {
    int index = 0;
    if (!Convert(key, index) || !RunOnUIThread([&] { found = MenuItemChild(parent, index, child); })) return nullptr;
  } else if (PyUnicode_Check(key)) {
    std::wstring name;
    if (!Convert(key, name) || !RunOnUIThread([&] { found = MenuItemChildByName(parent, name, child); }))
      return nullptr;
  } else {
    return RaiseNotAKey();
  }
  return found ? NewMenuItem(self, child) : ReturnNone();
}

bool PyRegister_MenuItem(PyObject* module) {
  if (!ReadyMenuItemType()) return false;
  Py_INCREF(&menuItemType);
  if (PyModule_AddObject(module, "MenuItem", reinterpret_cast<PyObject*>(&menuItemType)) < 0) {
    // PyModule_AddObject takes over the reference only when it succeeds, so on failure the one
    // added above is given back here.
    Py_DECREF(&menuItemType);
    return false;
  }
  return true;
}
