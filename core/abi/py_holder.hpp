// A counted reference to a script object, safe to copy and destroy on any thread: every count
// change takes the interpreter lock. Compiled by the library and by the program alike.
#pragma once
#include "core/abi/python34.hpp"

// The handle of a script callable as Page::AddEvent and the window events receive it: the
// object pointer itself, without a reference of its own.
typedef PyObject* PyGenericFunc;

class PyObjectHolder {
 public:
  PyObjectHolder() {}
  // Counts its own reference; never adopts the caller's.
  PyObjectHolder(PyObject* object) { assign(object); }
  PyObjectHolder(const PyObjectHolder& other) { assign(other.object); }
  PyObjectHolder& operator=(const PyObjectHolder& other) {
    assign(other.object);
    return *this;
  }
  PyObjectHolder& operator=(PyObject* object) {
    assign(object);
    return *this;
  }
  ~PyObjectHolder() {
    if (!object || !Py_IsInitialized()) return;
    PyGILState_STATE gil = PyGILState_Ensure();
    Py_DECREF(object);
    PyGILState_Release(gil);
  }

  PyObject* get() const { return object; }
  bool empty() const { return object == nullptr; }
  explicit operator bool() const { return object != nullptr; }

 private:
  // The new reference is taken before the old one goes, so self-assignment is harmless.
  void assign(PyObject* next) {
    if (!next && !object) return;
    if (!Py_IsInitialized()) {
      // Without an interpreter no script object can exist; only forgetting is meaningful.
      object = nullptr;
      return;
    }
    PyGILState_STATE gil = PyGILState_Ensure();
    Py_XINCREF(next);
    PyObject* old = object;
    object = next;
    Py_XDECREF(old);
    PyGILState_Release(gil);
  }

  PyObject* object = nullptr;
};
