// The window object's event methods: addEvent, removeEvent, and the argument test method.
#include "app/host/window_events.hpp"
#include "app/script/window/py_window.hpp"
#include "core/script/py_binding.hpp"

namespace {
PyObject* WindowAddEvent(PyObject*, PyObject* args) {
  PyObject *name, *callable;
  std::string event;
  PyObject* function = nullptr;
  // None connects a handler that does nothing (the event acts as if it had none).
  ConversionErrors errors;
  if (!PyArg_ParseTuple(args, "OO", &name, &callable) ||
      errors(ConvertCallableOrNone(callable, function))(Convert(name, event)).Raised())
    return nullptr;
  return PyLong_FromLong(ConnectWindowEvent(event, function));
}

PyObject* WindowRemoveEvent(PyObject*, PyObject* args) {
  PyObject *name, *id;
  int number = 0;
  std::string event;
  ConversionErrors errors;
  if (!PyArg_ParseTuple(args, "OO", &name, &id) || errors(Convert(id, number))(Convert(name, event)).Raised())
    return nullptr;
  return PyLong_FromLong(DisconnectWindowEvent(event, number) ? 1 : 0);
}

PyObject* WindowTest(PyObject*, PyObject* args, PyObject* keywords) {
  static const char* names[] = {"one", "two", nullptr};
  PyObject *one = nullptr, *two = nullptr;
  int number = 0;
  std::string text;
  ConversionErrors errors;
  if (!PyArg_ParseTupleAndKeywords(args, keywords, "O|O", const_cast<char**>(names), &one, &two) ||
      errors(Convert(two, number))(Convert(one, text)).Raised())
    return nullptr;
  text += std::to_string(number);
  return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
}
}  // namespace

std::vector<PyMethodDef> WindowEventMethods() {
  return {{"addEvent", WindowAddEvent, METH_VARARGS, nullptr},
          {"removeEvent", WindowRemoveEvent, METH_VARARGS, nullptr},
          {"test", WithKeywords(WindowTest), METH_VARARGS | METH_KEYWORDS, nullptr}};
}
