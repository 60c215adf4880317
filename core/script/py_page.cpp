// The script type morvix.Page: its object, lifetime and registration, and locking its page.
#include "core/script/py_page.hpp"
#include "core/page/page.hpp"
#include "core/page/undo.hpp"
#include <cstddef>
#include <new>

namespace {
// Undoes by hand what CreatePyPageObject built in raw memory: tp_free releases only the block, so
// without the explicit destructor call the weak reference would never give up its count. dict may
// still be null here, when its creation failed, and Py_CLEAR accepts that.
void PageDealloc(PyObject* self) {
  PyPage* object = reinterpret_cast<PyPage*>(self);
  Py_CLEAR(object->dict);
  object->page.~weak_ptr<Page>();
  Py_TYPE(self)->tp_free(self);
}

int PageInit(PyObject*, PyObject*, PyObject*) { return 0; }

// Filled once by PyRegister_Page on the script thread, before any page object exists.
PyTypeObject pageType = {PyVarObject_HEAD_INIT(nullptr, 0) "morvix.Page", sizeof(PyPage)};
// The type keeps raw pointers into both vectors, so they must live as long as it does and must not
// grow once it is ready.
std::vector<PyMethodDef> methods;
std::vector<PyGetSetDef> properties;

PyObject* CreateForPage(const PagePtr& page) { return CreatePyPageObject(page); }
}  // namespace

PyTypeObject* PyPageType() { return &pageType; }

bool PyRegister_Page(PyObject* module) {
  // A repeated call skips the filling, which would replace tables the type already points into,
  // and goes straight to adding the type to the module.
  if (!(pageType.tp_flags & Py_TPFLAGS_READY)) {
    methods = PageMethods();
    methods.push_back(PyMethodDef{});
    properties = PageProperties();
    properties.push_back(PyGetSetDef{});
    pageType.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE;
    pageType.tp_dealloc = PageDealloc;
    pageType.tp_init = PageInit;
    pageType.tp_methods = methods.data();
    pageType.tp_getset = properties.data();
    pageType.tp_as_mapping = PageMapping();
    pageType.tp_dictoffset = offsetof(PyPage, dict);
    if (PyType_Ready(&pageType) < 0) {
      PyErr_Clear();
      return false;
    }
  }
  // PyModule_AddObject takes over this reference only when it succeeds, hence the release on
  // failure.
  Py_INCREF(&pageType);
  if (PyModule_AddObject(module, "Page", reinterpret_cast<PyObject*>(&pageType)) < 0) {
    Py_DECREF(&pageType);
    PyErr_Clear();
    return false;
  }
  SetPageScriptObjectFactory(CreateForPage);
  SetPyProxyUndoCaller(CallScriptUndoRecord);
  return true;
}

PyObject* CreatePyPageObject(std::shared_ptr<Page> page) {
  if (!Py_IsInitialized() || !(pageType.tp_flags & Py_TPFLAGS_READY)) return nullptr;
  PyGILState_STATE gil = PyGILState_Ensure();
  PyObject* self = PyType_GenericAlloc(&pageType, 0);
  if (self) {
    PyPage* object = reinterpret_cast<PyPage*>(self);
    // Must come before anything that can fail: clearing self runs PageDealloc, which destroys page
    // unconditionally.
    new (&object->page) std::weak_ptr<Page>(page);
    object->rangesInLines = false;
    object->dict = PyDict_New();
    if (!object->dict) Py_CLEAR(self);
  }
  PyGILState_Release(gil);
  return self;
}

PagePtr LockPage(PyObject* self) {
  PagePtr page = reinterpret_cast<PyPage*>(self)->page.lock();
  if (!page) RaisePageClosed();
  return page;
}
