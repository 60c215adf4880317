// Script callbacks: their errors printed in one piece, the exit they ask for, their recursion guard.
#include "core/script/py_callable.hpp"
#include "core/win32/library.hpp"

void PyRequestExit() {
  HWND window = LibraryMainWindow();
  if (window) PostMessageW(window, WM_CLOSE, 0, 0);
}

namespace {
// The pending error's report written to sys.stderr in one piece. The interpreter writes a
// traceback a few words at a time, and each write would reach the console, and the speech, on
// its own: the report goes to a string first. Without a stream to collect it in, it is printed
// as the interpreter does.
void PrintErrorInOnePiece() {
  PyObject *type, *value, *traceback;
  PyErr_Fetch(&type, &value, &traceback);
  PyObject* stream = PySys_GetObject("stderr");
  Py_XINCREF(stream);
  PyObject* io = stream && stream != Py_None ? PyImport_ImportModule("_io") : nullptr;
  PyObject* collector = io ? PyObject_CallMethod(io, "StringIO", nullptr) : nullptr;
  Py_XDECREF(io);
  PyErr_Clear();
  if (collector && PySys_SetObject("stderr", collector) < 0) Py_CLEAR(collector);
  PyErr_Clear();
  PyErr_Restore(type, value, traceback);
  PyErr_Print();
  if (collector) {
    PySys_SetObject("stderr", stream);
    PyObject* report = PyObject_CallMethod(collector, "getvalue", nullptr);
    if (report && PyUnicode_GetLength(report) > 0) PyFile_WriteObject(report, stream, Py_PRINT_RAW);
    Py_XDECREF(report);
    Py_DECREF(collector);
  }
  Py_XDECREF(stream);
  PyErr_Clear();
}
}  // namespace

void PyPrintError() {
  if (!PyErr_Occurred()) return;
  if (PyErr_ExceptionMatches(PyExc_SystemExit)) {
    PyErr_Clear();
    PyRequestExit();
    return;
  }
  // An error printed where it happened, in a callback deep in a recursion, leaves the printing
  // no levels of its own: it gets a few more for that time.
  const bool deep = PyErr_ExceptionMatches(PyExc_RecursionError);
  const int limit = Py_GetRecursionLimit();
  if (deep) Py_SetRecursionLimit(limit + 100);
  PrintErrorInOnePiece();
  if (deep) Py_SetRecursionLimit(limit);
}

bool PyEnterCallbackLevel() {
  if (Py_EnterRecursiveCall(" in a script callback") == 0) return true;
  PyPrintError();
  return false;
}
