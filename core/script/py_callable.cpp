#include "core/script/py_callable.hpp"
#include "core/win32/library.hpp"
#include "core/page/page.hpp"
#include "core/text/strings.hpp"
#include <cwchar>
#include <utility>
#include <vector>

namespace {
std::wstring wideOfStr(PyObject* str) {
  Py_ssize_t size = 0;
  wchar_t* wide = PyUnicode_AsWideCharString(str, &size);
  if (!wide) return std::wstring();
  std::wstring text(wide, wcsnlen(wide, static_cast<size_t>(size)));
  PyMem_Free(wide);
  return text;
}

PyObject* listOf(const std::vector<std::wstring>& texts) {
  PyObject* list = PyList_New(static_cast<Py_ssize_t>(texts.size()));
  for (size_t i = 0; list && i < texts.size(); ++i) {
    PyObject* item = toPyObject(texts[i]);
    if (!item) {
      Py_DECREF(list);
      return nullptr;
    }
    PyList_SET_ITEM(list, i, item);
  }
  return list;
}

PyObject* listOf(const std::vector<int>& values) {
  PyObject* list = PyList_New(static_cast<Py_ssize_t>(values.size()));
  for (size_t i = 0; list && i < values.size(); ++i) {
    PyObject* item = PyLong_FromLong(values[i]);
    if (!item) {
      Py_DECREF(list);
      return nullptr;
    }
    PyList_SET_ITEM(list, i, item);
  }
  return list;
}

PyObject* pairOf(PyObject* first, PyObject* second) {
  if (!first || !second) {
    Py_XDECREF(first);
    Py_XDECREF(second);
    return nullptr;
  }
  return Py_BuildValue("(NN)", first, second);
}
}  // namespace

int toInt(PyObject* object) {
  if (!object) return 0;
  if (!PyLong_Check(object)) {
    PyErr_Format(PyExc_TypeError, "%s expected, got %s", "\"int\"", Py_TYPE(object)->tp_name);
    return 0;
  }
  return static_cast<int>(PyLong_AsLong(object));
}

bool toBool(PyObject* object) {
  if (!object) return false;
  if (!PyLong_Check(object)) {
    PyErr_Format(PyExc_TypeError, "%s expected, got %s", "\"bool\"", Py_TYPE(object)->tp_name);
    return false;
  }
  return PyObject_IsTrue(object) > 0;
}

std::wstring toWString(PyObject* object) {
  if (!object) return std::wstring();
  if (PyUnicode_Check(object)) return wideOfStr(object);
  PyObject* str = PyObject_Str(object);
  if (!str) return std::wstring();
  std::wstring text = wideOfStr(str);
  Py_DECREF(str);
  return text;
}

std::string toUtf8String(PyObject* object) { return WideToUtf8(toWString(object)); }

double toDouble(PyObject* object) {
  if (!object) return 0.0;
  if (!PyFloat_Check(object)) {
    PyErr_Format(PyExc_TypeError, "%s expected, got %s", "\"float\"", Py_TYPE(object)->tp_name);
    return 0.0;
  }
  return PyFloat_AsDouble(object);
}

PyObject* toCallable(PyObject* object, bool* ok) {
  if (ok) *ok = true;
  if (!object || object == Py_None) return nullptr;
  if (!PyCallable_Check(object)) {
    PyErr_SetString(PyExc_TypeError, "object is not callable");
    if (ok) *ok = false;
    return nullptr;
  }
  return object;
}

PyObject* toPyObject(const std::wstring& text) {
  return PyUnicode_FromWideChar(text.data(), static_cast<Py_ssize_t>(text.size()));
}

PyObject* toPyObject(int value) { return PyLong_FromLong(value); }

PyObject* toPyObject(const PagePtr& page) {
  PyObject* object = page ? page->GetPyData() : nullptr;
  if (object) return object;
  // Until pages have script objects (or when one cannot be made), handlers see None.
  PyErr_Clear();
  Py_RETURN_NONE;
}

PyObject* anyToPy(const morvi_any& value) {
  const std::type_info& type = value.type();
  if (value.empty() || type == typeid(std::nullptr_t)) Py_RETURN_NONE;
  if (type == typeid(int)) return PyLong_FromLong(any_cast<int>(value));
  if (type == typeid(std::wstring)) return toPyObject(any_cast<const std::wstring&>(value));
  if (type == typeid(std::string)) {
    const std::string& text = any_cast<const std::string&>(value);
    return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
  }
  if (type == typeid(bool)) return PyBool_FromLong(any_cast<bool>(value));
  if (type == typeid(std::vector<std::wstring>)) return listOf(any_cast<const std::vector<std::wstring>&>(value));
  if (type == typeid(std::vector<int>)) return listOf(any_cast<const std::vector<int>&>(value));
  if (type == typeid(std::pair<std::wstring, int>)) {
    const auto& pair = any_cast<const std::pair<std::wstring, int>&>(value);
    return pairOf(toPyObject(pair.first), PyLong_FromLong(pair.second));
  }
  if (type == typeid(std::pair<std::vector<std::wstring>, int>)) {
    const auto& pair = any_cast<const std::pair<std::vector<std::wstring>, int>&>(value);
    return pairOf(listOf(pair.first), PyLong_FromLong(pair.second));
  }
  if (type == typeid(std::pair<int, int>)) {
    const auto& pair = any_cast<const std::pair<int, int>&>(value);
    return pairOf(PyLong_FromLong(pair.first), PyLong_FromLong(pair.second));
  }
  Py_RETURN_NONE;
}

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
