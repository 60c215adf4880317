// Script undo records: the page's undo and redo call the record object's own methods.
#include "core/page/page.hpp"
#include "core/script/py_callable.hpp"
#include "core/script/py_page.hpp"

namespace {
void CallRecord(Page& page, PyObject* record, const char* method) {
  PyObject* object = page.GetPyData();
  if (!object) {
    PyErr_Clear();
    object = Py_None;
    Py_INCREF(object);
  }
  // "N" hands over the reference held on object, the one added to None included, so object must
  // not be released here.
  PyObject* result = PyObject_CallMethod(record, method, "(N)", object);
  if (!result || result == Py_None || result == Py_False) PyPrintError();
  PyErr_Clear();
  Py_XDECREF(result);
}
}  // namespace

void CallScriptUndoRecord(Page& page, PyObject* record, const char* method) {
  if (!Py_IsInitialized()) return;
  PyGILState_STATE gil = PyGILState_Ensure();
  {
    // The inner block ends level while the lock is still held; without it, level would outlive the
    // release.
    PyCallbackLevel level;
    if (level.Entered()) CallRecord(page, record, method);
  }
  PyGILState_Release(gil);
}
