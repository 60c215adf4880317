// The program's own script callables: the PyFunc instances of the main window's events and of
// script accelerators, the sequence-to-texts conversion, and CallbackEntry, the value of the
// command and timer registries.
#pragma once
#include "core/py_callable.hpp"
#include <functional>
#include <string>
#include <vector>

typedef PyFunc<bool()> PyFuncQuery;                                       // close
typedef PyFunc<TextResult(const std::wstring&)> PyFuncTextFilter;        // title, pageBeforeOpen
typedef PyFunc<bool(const std::wstring&)> PyFuncTextQuery;               // quickJump
typedef PyFunc<TextResult(const std::wstring&, int)> PyFuncAutocomplete;  // quickJumpAutocomplete
typedef PyFunc<bool(const std::wstring&, int, int)> PyFuncDrop;          // fileDropped
typedef PyFunc<void()> PyFuncAction;  // resized, activated, deactivated, accelerators, callbacks
// pageOpened uses the library's PyFuncPage.

// One text per item of a sequence (a str too), each as toWString gives it. A null object
// gives no texts and no error; a non-sequence gives no texts and TypeError
// "\"sequence\" expected, got <type>". An item that cannot be fetched or converted gives the
// empty text and leaves its error set for the caller; the rest is not read then.
std::vector<std::wstring> toWStringVector(PyObject* object);

// A command's or timer's action: a native function, or else a script callable (null, None and
// False mean none). Copies count a reference under the interpreter lock.
struct CallbackEntry {
  std::function<void()> function;
  PyObjectHolder callable;

  CallbackEntry() {}
  CallbackEntry(const std::function<void()>& function, PyObject* callable)
      : function(function), callable(callable) {}
  ~CallbackEntry() {
    callable = nullptr;  // released under the lock before the native function goes
  }
  CallbackEntry(const CallbackEntry&) = default;
  CallbackEntry& operator=(const CallbackEntry&) = default;

  // Runs the native function, or else the script callable with no arguments (its error is
  // printed and cleared), or nothing.
  void operator()() const;
};
