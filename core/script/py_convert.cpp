// Script values to native values and back.
#include "core/script/py_convert.hpp"
#include "core/page/page.hpp"
#include "core/script/py_errors.hpp"
#include "core/text/strings.hpp"
#include <cwchar>

namespace {
// A conversion ran: it failed when it left an error behind.
bool Converted() { return !PyErr_Occurred(); }

// An int or a subclass of int (bool included); a float or a subclass of float.
bool IsInt(PyObject* object) { return PyLong_Check(object) != 0; }
bool IsFloat(PyObject* object) { return PyFloat_Check(object) != 0; }

// A value of one script type: is tells whether object is one (else TypeError "<expected>
// expected, got <type>"), read takes its value.
template <typename T, typename Is, typename Read>
bool ConvertTyped(PyObject* object, T& out, const char* expected, Is is, Read read) {
  if (!object) return true;
  if (!is(object)) {
    RaiseExpected(expected, object);
    return false;
  }
  T value = read(object);
  if (!Converted()) return false;
  out = value;
  return true;
}

// The text of a str up to its first NUL ("" with the error set when it cannot be read).
std::wstring WideOfStr(PyObject* str) {
  Py_ssize_t size = 0;
  wchar_t* wide = PyUnicode_AsWideCharString(str, &size);
  if (!wide) return std::wstring();
  std::wstring text(wide, wcsnlen(wide, static_cast<size_t>(size)));
  PyMem_Free(wide);
  return text;
}

// The size of a sequence; -1 with TypeError "sequence expected" (or the sequence's own error)
// for anything else.
Py_ssize_t SequenceSize(PyObject* object) {
  if (!PySequence_Check(object)) {
    RaiseExpected("sequence", object);
    return -1;
  }
  return PySequence_Size(object);
}

template <typename T>
PyObject* ListOf(const std::vector<T>& values) {
  PyObject* list = PyList_New(static_cast<Py_ssize_t>(values.size()));
  for (size_t i = 0; list && i < values.size(); ++i) {
    PyObject* item = ToPyObject(values[i]);
    if (!item) {
      Py_DECREF(list);
      return nullptr;
    }
    PyList_SET_ITEM(list, i, item);
  }
  return list;
}

PyObject* PairOf(PyObject* first, PyObject* second) {
  if (!first || !second) {
    Py_XDECREF(first);
    Py_XDECREF(second);
    return nullptr;
  }
  return Py_BuildValue("(NN)", first, second);
}
}  // namespace

bool Convert(PyObject* object, int& out) {
  return ConvertTyped(object, out, "\"int\"", IsInt, [](PyObject* o) { return static_cast<int>(PyLong_AsLong(o)); });
}

bool Convert(PyObject* object, bool& out) {
  return ConvertTyped(object, out, "\"bool\"", IsInt, [](PyObject* o) { return PyObject_IsTrue(o) > 0; });
}

bool Convert(PyObject* object, double& out) {
  return ConvertTyped(object, out, "\"float\"", IsFloat, PyFloat_AsDouble);
}

bool Convert(PyObject* object, std::wstring& out) {
  if (!object) return true;
  std::wstring value;
  if (PyUnicode_Check(object)) {
    value = WideOfStr(object);
  } else if (PyObject* str = PyObject_Str(object)) {
    value = WideOfStr(str);
    Py_DECREF(str);
  }
  if (!Converted()) return false;
  out = std::move(value);
  return true;
}

std::wstring toWString(PyObject* object) {
  std::wstring text;
  Convert(object, text);
  return text;
}

bool Convert(PyObject* object, std::string& out) {
  if (!object) return true;
  std::wstring wide;
  if (!Convert(object, wide)) return false;
  out = WideToUtf8(wide);
  return true;
}

bool ConvertFlags(PyObject* object, unsigned& out) {
  // Kept as the low 32 bits, so flag words with the top bit set pass.
  return ConvertTyped(object, out, "\"int\"", IsInt,
                      [](PyObject* o) { return static_cast<unsigned>(PyLong_AsUnsignedLongMask(o)); });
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
  if (!IsGiven(object)) {
    out = nullptr;
    return true;
  }
  return ConvertCallable(object, out);
}

bool ConvertCallableOrNone(PyObject* object, PyObjectHolder& out) {
  PyObject* callable = nullptr;
  if (!ConvertCallableOrNone(object, callable)) return false;
  out = callable;
  return true;
}

PyObject* ToPyObject(const std::wstring& text) {
  return PyUnicode_FromWideChar(text.data(), static_cast<Py_ssize_t>(text.size()));
}

PyObject* ToPyObject(int value) { return PyLong_FromLong(value); }

PyObject* ToPyObject(bool value) { return PyBool_FromLong(value ? 1 : 0); }

PyObject* ToPyObject(const PagePtr& page) {
  PyObject* object = page ? page->GetPyData() : nullptr;
  if (object) return object;
  // Until pages have script objects (or when one cannot be made), handlers see None.
  PyErr_Clear();
  Py_RETURN_NONE;
}

PyObject* ToPyObject(const morvi_any& value) {
  const std::type_info& type = value.type();
  if (value.empty() || type == typeid(std::nullptr_t)) Py_RETURN_NONE;
  if (type == typeid(int)) return ToPyObject(any_cast<int>(value));
  if (type == typeid(std::wstring)) return ToPyObject(any_cast<const std::wstring&>(value));
  if (type == typeid(std::string)) {
    const std::string& text = any_cast<const std::string&>(value);
    return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
  }
  if (type == typeid(bool)) return ToPyObject(any_cast<bool>(value));
  if (type == typeid(std::vector<std::wstring>)) return ListOf(any_cast<const std::vector<std::wstring>&>(value));
  if (type == typeid(std::vector<int>)) return ListOf(any_cast<const std::vector<int>&>(value));
  if (type == typeid(std::pair<std::wstring, int>)) {
    const auto& pair = any_cast<const std::pair<std::wstring, int>&>(value);
    return PairOf(ToPyObject(pair.first), ToPyObject(pair.second));
  }
  if (type == typeid(std::pair<std::vector<std::wstring>, int>)) {
    const auto& pair = any_cast<const std::pair<std::vector<std::wstring>, int>&>(value);
    return PairOf(ListOf(pair.first), ToPyObject(pair.second));
  }
  if (type == typeid(std::pair<int, int>)) {
    const auto& pair = any_cast<const std::pair<int, int>&>(value);
    return PairOf(ToPyObject(pair.first), ToPyObject(pair.second));
  }
  Py_RETURN_NONE;
}
