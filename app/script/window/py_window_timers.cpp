// The window object's timers: setTimeout, setInterval, clearTimeout and clearInterval. The timer
// table belongs to the UI thread; the callables run there.
#include "app/host/registries.hpp"
#include "app/script/window/py_window.hpp"
#include "core/script/py_binding.hpp"

namespace {
PyObject* StartTimer(PyObject* args, bool repeat) {
  PyObject *a, *b, *callable = nullptr;
  int milliseconds = 0;
  ConversionErrors errors;
  if (!PyArg_ParseTuple(args, "OO", &a, &b) ||
      errors(Convert(b, milliseconds))(ConvertCallableOrNone(a, callable)).Raised())
    return nullptr;
  CallbackEntry entry;
  // Counted here, under the lock; None gives a timer that runs nothing.
  entry.script = callable;
  unsigned id = 0;
  if (!RunOnUIThread([&] { id = AddTimer(entry, milliseconds, repeat); })) return nullptr;
  return PyLong_FromUnsignedLong(id);
}

PyObject* SetTimeout(PyObject*, PyObject* args) { return StartTimer(args, false); }
PyObject* SetInterval(PyObject*, PyObject* args) { return StartTimer(args, true); }

PyObject* ClearTimer(PyObject*, PyObject* args) {
  PyObject* a;
  int id = 0;
  if (!PyArg_ParseTuple(args, "O", &a) || !Convert(a, id)) return nullptr;
  if (!RunOnUIThread([&] { RemoveTimer(static_cast<unsigned>(id)); })) return nullptr;
  Py_RETURN_NONE;
}
}  // namespace

std::vector<PyMethodDef> WindowTimerMethods() {
  return {{"setTimeout", SetTimeout, METH_VARARGS, nullptr},
          {"setInterval", SetInterval, METH_VARARGS, nullptr},
          {"clearTimeout", ClearTimer, METH_VARARGS, nullptr},
          {"clearInterval", ClearTimer, METH_VARARGS, nullptr}};
}
