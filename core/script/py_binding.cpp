// The conversions, the UI-thread call and the raisers that every script entry point shares.
#include "core/script/py_binding.hpp"
#include "core/script/py_callable.hpp"
#include "core/win32/library.hpp"
#include "core/win32/ui_call.hpp"

namespace {
// A conversion helper ran: it failed when it left an error behind.
bool Converted() { return !PyErr_Occurred(); }

// The size of a sequence; -1 with TypeError "sequence expected" (or the sequence's own error)
// for anything else.
Py_ssize_t SequenceSize(PyObject* object) {
  if (!PySequence_Check(object)) {
    RaiseExpected("sequence", object);
    return -1;
  }
  return PySequence_Size(object);
}
}  // namespace

bool Convert(PyObject* object, int& out) {
  if (!object) return true;
  int value = toInt(object);
  if (!Converted()) return false;
  out = value;
  return true;
}

bool Convert(PyObject* object, bool& out) {
  if (!object) return true;
  bool value = toBool(object);
  if (!Converted()) return false;
  out = value;
  return true;
}

bool Convert(PyObject* object, double& out) {
  if (!object) return true;
  double value = toDouble(object);
  if (!Converted()) return false;
  out = value;
  return true;
}

bool Convert(PyObject* object, std::wstring& out) {
  if (!object) return true;
  std::wstring value = toWString(object);
  if (!Converted()) return false;
  out = std::move(value);
  return true;
}

bool Convert(PyObject* object, std::string& out) {
  if (!object) return true;
  std::string value = toUtf8String(object);
  if (!Converted()) return false;
  out = std::move(value);
  return true;
}

bool Convert(PyObject* object, std::vector<std::wstring>& out) {
  if (!object || !PyUnicode_Check(object)) return ConvertItems(object, out);
  std::wstring one;
  if (!Convert(object, one)) return false;
  out.assign(1, one);
  return true;
}

bool ConvertFlags(PyObject* object, unsigned& out) {
  if (!object) return true;
  if (!PyLong_Check(object)) {
    RaiseExpected("\"int\"", object);
    return false;
  }
  unsigned long value = PyLong_AsUnsignedLongMask(object);
  if (!Converted()) return false;
  out = static_cast<unsigned>(value);
  return true;
}

bool ConvertItems(PyObject* object, std::vector<std::wstring>& out) {
  if (!object) return true;
  Py_ssize_t size = SequenceSize(object);
  if (size < 0) return false;
  std::vector<std::wstring> values(static_cast<size_t>(size));
  for (Py_ssize_t i = 0; i < size; ++i) {
    PyObject* item = PySequence_GetItem(object, i);
    if (!item) return false;
    bool ok = Convert(item, values[static_cast<size_t>(i)]);
    Py_DECREF(item);
    if (!ok) return false;
  }
  out = std::move(values);
  return true;
}

bool ConvertPairs(PyObject* object, std::vector<std::pair<std::wstring, std::wstring>>& out) {
  if (!object) return true;
  Py_ssize_t size = SequenceSize(object);
  if (size < 0) return false;
  std::vector<std::pair<std::wstring, std::wstring>> pairs(static_cast<size_t>(size));
  for (Py_ssize_t i = size - 1; i >= 0; --i) {
    PyObject* entry = PySequence_GetItem(object, i);
    if (!entry) return false;
    bool ok = PySequence_Check(entry) && PySequence_Size(entry) == 2;
    PyErr_Clear();
    std::vector<std::wstring> texts;
    if (!ok)
      RaiseSequenceSize(2, entry);
    else if (ConvertItems(entry, texts))
      pairs[static_cast<size_t>(i)] = {texts[0], texts[1]};
    else
      ok = false;
    Py_DECREF(entry);
    if (!ok) return false;
  }
  out = std::move(pairs);
  return true;
}

bool ConvertCallable(PyObject* object, PyObject*& out) {
  if (!object || object == Py_None || !PyCallable_Check(object)) {
    RaiseNotCallable();
    return false;
  }
  out = object;
  return true;
}

bool ConvertCallableOrNone(PyObject* object, PyObject*& out) {
  if (!object || object == Py_None) {
    out = nullptr;
    return true;
  }
  return ConvertCallable(object, out);
}

bool IsUIThread() {
  AppContext* context = LibraryContext();
  return context && GetCurrentThreadId() == context->uiThreadId;
}

bool RunOnUIThread(const std::function<void()>& work) {
  if (!work) return true;
  if (IsUIThread()) {
    work();
    return true;
  }
  AppContext* context = LibraryContext();
  std::function<void()> call = work;
  bool ran;
  {
    PyUnlocked unlocked;
    ran = context && SendUICall(context->mainWindow, call);
  }
  if (!ran && Py_IsInitialized() && PyGILState_Check()) PyErr_SetString(PyExc_RuntimeError, "the main window is gone");
  return ran;
}

bool RunModalOnUIThread(const std::function<void()>& work) {
  if (!IsUIThread()) return RunOnUIThread(work);
  PyUnlocked unlocked;
  if (work) work();
  return true;
}

PyObject* RaisePageClosed() {
  PyErr_SetString(PyExc_ValueError, "Page is closed");
  return nullptr;
}

PyObject* RaiseExpected(const char* what, PyObject* got) {
  PyErr_Format(PyExc_TypeError, "%s expected, got %s", what, got ? Py_TYPE(got)->tp_name : "nothing");
  return nullptr;
}

PyObject* RaiseNotCallable() {
  PyErr_SetString(PyExc_TypeError, "object is not callable");
  return nullptr;
}

PyObject* RaiseSequenceSize(int size, PyObject* got) {
  PyErr_Format(PyExc_TypeError, "sequence of size %d expected, got %s", size, got ? Py_TYPE(got)->tp_name : "nothing");
  return nullptr;
}

PyObject* RaiseIndexError(const char* text) {
  PyErr_SetString(PyExc_IndexError, text);
  return nullptr;
}

bool ConvertOptional(PyObject* object, std::wstring& out) { return object == Py_None || Convert(object, out); }

PyObject* RaiseNotASubmenu() {
  PyErr_SetString(PyExc_ValueError, "not a submenu");
  return nullptr;
}

ConversionErrors::~ConversionErrors() {
  Py_XDECREF(type);
  Py_XDECREF(value);
  Py_XDECREF(traceback);
}

ConversionErrors& ConversionErrors::operator()(bool converted) {
  if (converted) return *this;
  failed = true;
  Py_XDECREF(type);
  Py_XDECREF(value);
  Py_XDECREF(traceback);
  PyErr_Fetch(&type, &value, &traceback);
  return *this;
}

bool ConversionErrors::Raised() {
  if (!failed) return false;
  PyErr_Restore(type, value, traceback);  // steals the references
  type = value = traceback = nullptr;
  return true;
}
PyObject* RaiseSystemError(const char* text) {
  PyErr_SetString(PyExc_SystemError, text);
  return nullptr;
}
