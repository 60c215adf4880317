// The error texts that script types and functions share, each behind its raiser.
#include "core/script/py_errors.hpp"

namespace {
const char* TypeName(PyObject* object) { return object ? Py_TYPE(object)->tp_name : "nothing"; }
}  // namespace

PyObject* Raise(PyObject* type, const char* text) {
  PyErr_SetString(type, text);
  return nullptr;
}

PyObject* RaisePageClosed() { return Raise(PyExc_ValueError, "Page is closed"); }

PyObject* RaiseExpected(const char* what, PyObject* got) {
  PyErr_Format(PyExc_TypeError, "%s expected, got %s", what, TypeName(got));
  return nullptr;
}

PyObject* RaiseNotCallable() { return Raise(PyExc_TypeError, "object is not callable"); }

PyObject* RaiseSequenceSize(int size, PyObject* got) {
  PyErr_Format(PyExc_TypeError, "sequence of size %d expected, got %s", size, TypeName(got));
  return nullptr;
}

PyObject* RaiseMainWindowGone() { return Raise(PyExc_RuntimeError, "the main window is gone"); }
