// sys.setrecursionlimit with a ceiling that the threads' stacks can hold.
#include "app/script/interpreter/recursion_limit.hpp"
#include "core/abi/python34.hpp"

namespace {
// The interpreter's own setter, kept for the whole run (interpreter lock).
PyObject* originalSetter = nullptr;

// Anything but a number above the ceiling goes to the interpreter's setter as it came, with its
// checks and its errors.
PyObject* SetRecursionLimit(PyObject*, PyObject* limit) {
  PyObject* ceiling = PyLong_FromLong(kMaxRecursionLimit);
  if (!ceiling) return nullptr;
  int above = PyLong_Check(limit) ? PyObject_RichCompareBool(limit, ceiling, Py_GT) : 0;
  PyObject* result = above < 0 ? nullptr : PyObject_CallOneArg(originalSetter, above ? ceiling : limit);
  Py_DECREF(ceiling);
  return result;
}

PyMethodDef setterDefinition = {"setrecursionlimit", SetRecursionLimit, METH_O,
                                "setrecursionlimit(n)\n\nSet the recursion limit; values above the editor's "
                                "ceiling are lowered to it."};
}  // namespace

void CapRecursionLimit() {
  PyObject* sys = PyImport_ImportModule("sys");
  PyObject* original = sys ? PyObject_GetAttrString(sys, "setrecursionlimit") : nullptr;
  PyObject* capped = original ? PyCFunction_New(&setterDefinition, nullptr) : nullptr;
  if (capped && PyObject_SetAttrString(sys, "setrecursionlimit", capped) == 0) {
    originalSetter = original;
    original = nullptr;
  }
  Py_XDECREF(capped);
  Py_XDECREF(original);
  Py_XDECREF(sys);
  PyErr_Clear();
}
