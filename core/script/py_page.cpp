#include "core/script/py_page.hpp"

namespace {
// The object layout and methods come with the page's script API; the type exists already so
// that the module has its final shape.
struct PyPage {
  PyObject_HEAD
};

PyTypeObject pageType = {
    PyVarObject_HEAD_INIT(nullptr, 0) "morvix.Page",
    sizeof(PyPage),
};
}  // namespace

bool PyRegister_Page(PyObject* module) {
  pageType.tp_flags = Py_TPFLAGS_DEFAULT;
  if (PyType_Ready(&pageType) < 0) {
    PyErr_Clear();
    return false;
  }
  Py_INCREF(&pageType);
  if (PyModule_AddObject(module, "Page", reinterpret_cast<PyObject*>(&pageType)) < 0) {
    Py_DECREF(&pageType);
    PyErr_Clear();
    return false;
  }
  return true;
}
