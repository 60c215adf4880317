#include "app/py_callables.hpp"

std::vector<std::wstring> toWStringVector(PyObject* object) {
  std::vector<std::wstring> texts;
  if (!object) return texts;
  if (!PySequence_Check(object)) {
    PyErr_Format(PyExc_TypeError, "%s expected, got %s", "\"sequence\"", Py_TYPE(object)->tp_name);
    return texts;
  }
  Py_ssize_t size = PySequence_Size(object);
  if (size < 0) return texts;
  for (Py_ssize_t i = 0; i < size; ++i) {
    PyObject* item = PySequence_GetItem(object, i);
    std::wstring text = item ? toWString(item) : std::wstring();
    Py_XDECREF(item);
    texts.push_back(text);
    // Further calls with an exception pending would misbehave: stop at the first failure.
    if (PyErr_Occurred()) break;
  }
  return texts;
}

void CallbackEntry::operator()() const {
  if (function) {
    function();
    return;
  }
  PyObject* object = callable.get();
  if (!object || object == Py_None || object == Py_False) return;
  // A copy keeps the callable alive should it replace or remove its own entry.
  PyFuncAction action(object);
  action();
}
