// A page's one script object, made on first use, and the page of a script object.
#include "core/page/page.hpp"
#include "core/page/page_internal.hpp"
#include "core/abi/python34.hpp"
#include "core/script/py_page.hpp"

PyObject* Page::GetPyData() {
  if (!Py_IsInitialized()) return nullptr;
  PyGILState_STATE gil = PyGILState_Ensure();
  PyObject* held = scriptObject.get();
  if ((!held || held == Py_None || held == Py_False) && pageScriptObjectFactory) {
    PagePtr self = shared_from_this();
    PyObject* created = pageScriptObjectFactory(self);
    if (created) {
      scriptObject = created;  // the holder counts its own reference
      Py_DECREF(created);
    }
  }
  held = scriptObject.get();
  if (held == Py_None || held == Py_False) held = nullptr;
  Py_XINCREF(held);
  PyGILState_Release(gil);
  return held;
}

PagePtr Page::FromPyData(PyObject* object) {
  PagePtr page = LockPage(object);
  return page ? page : std::make_shared<Page>();
}
