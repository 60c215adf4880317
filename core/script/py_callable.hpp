// The glue between native code and the embedded interpreter, shared by the library and the
// program: the error reporting of script callbacks, and PyFunc, which wraps one script callable
// for one native signature so that it can serve as an event handler or a stored callback. Its
// arguments and results convert as core/script/py_convert.hpp does.
#pragma once
#include "core/abi/any.hpp"
#include "core/abi/api.hpp"
#include "core/abi/py_holder.hpp"
#include "core/page/signals.hpp"
#include "core/script/py_convert.hpp"
#include "core/script/py_errors.hpp"
#include <memory>
#include <string>
#include <utility>

// Prints and clears the pending error (nothing when none is pending). A SystemExit does not
// end the process from here: it asks the main window to close the normal way, so the user
// still gets the save prompts and the configuration is saved.
TLM_API void PyPrintError();
// Asks the main window to close the normal way (posted, so it never waits).
TLM_API void PyRequestExit();

// One more level of the interpreter's recursion guard for a script callback: native code
// (messages, signals, the page) lies between a callback and the script code that led to it, so
// each callback counts, and recursion through the editor ends in RecursionError like recursion
// inside a script does. False when the guard refused: the error is printed, nothing is to run.
TLM_API bool PyEnterCallbackLevel();

class PyCallbackLevel {
 public:
  PyCallbackLevel() : entered(PyEnterCallbackLevel()) {}
  ~PyCallbackLevel() {
    if (entered) Py_LeaveRecursiveCall();
  }
  PyCallbackLevel(const PyCallbackLevel&) = delete;
  PyCallbackLevel& operator=(const PyCallbackLevel&) = delete;
  bool Entered() const { return entered; }

 private:
  bool entered;
};

// The result conversions of a PyFunc call. result is the call's result (null when it raised);
// no error is pending on entry.
template <typename R>
struct PyResult;

template <>
struct PyResult<void> {
  static void convert(PyObject*) {}
  static void fallback() {}
};

template <>
struct PyResult<bool> {
  static bool convert(PyObject* result) {
    if (!result) return false;
    if (PyLong_Check(result)) {
      int truth = PyObject_IsTrue(result);
      if (truth < 0) PyPrintError();
      return truth > 0;
    }
    RaiseExpected("\"bool\"", result);
    PyPrintError();
    return false;
  }
  static bool fallback() { return false; }
};

template <>
struct PyResult<morvi_any> {
  static morvi_any convert(PyObject* result) {
    if (!result || result == Py_None) return morvi_any();
    if (PyBool_Check(result)) return morvi_any(result == Py_True);
    if (PyLong_Check(result)) {
      int value = 0;
      if (!Convert(result, value)) {
        PyPrintError();
        return morvi_any();
      }
      return morvi_any(value);
    }
    if (PyUnicode_Check(result)) {
      std::wstring text;
      Convert(result, text);  // a str converts (only memory can fail it)
      return morvi_any(text);
    }
    return morvi_any(PyObjectHolder(result));
  }
  static morvi_any fallback() { return morvi_any(); }
};

template <>
struct PyResult<TextResult> {
  static TextResult convert(PyObject* result) {
    if (!result || result == Py_None || result == Py_False) return TextResult();
    std::wstring text;
    if (!Convert(result, text)) {
      PyPrintError();
      return TextResult();
    }
    return TextResult(text);
  }
  static TextResult fallback() { return TextResult(); }
};

// Calls function with the arguments converted to script values; the new result, or null with
// the error set (a failed conversion makes no call). Takes no lock: the caller holds it.
template <typename... A>
PyObject* PyCallWithArgs(PyObject* function, A... args) {
  PyObject* items[sizeof...(A) + 1] = {ToPyObject(args)..., nullptr};
  PyObject* tuple = PyTuple_New(sizeof...(A));
  bool built = tuple != nullptr;
  for (size_t i = 0; i < sizeof...(A); ++i) {
    if (!items[i]) built = false;
    if (tuple && items[i])
      PyTuple_SET_ITEM(tuple, i, items[i]);  // the tuple takes the new reference
    else
      Py_XDECREF(items[i]);
  }
  PyObject* result = built ? PyObject_CallObject(function, tuple) : nullptr;
  Py_XDECREF(tuple);
  return result;
}

template <typename Signature>
class PyFunc;

// One script callable for the native signature R(A...). Copies and destruction take the
// interpreter lock (through the holder); a call takes it on whatever thread it runs, nesting
// when the thread already holds it, and never returns with an error pending.
template <typename R, typename... A>
class PyFunc<R(A...)> {
 public:
  explicit PyFunc(PyGenericFunc callable) : callable(callable) {}

  R operator()(A... args) const {
    PyObject* function = callable.get();
    if (!function || !Py_IsInitialized()) return PyResult<R>::fallback();
    PyGILState_STATE gil = PyGILState_Ensure();
    R value = PyResult<R>::fallback();
    {
      PyCallbackLevel level;
      if (level.Entered()) {
        PyObject* result = PyCallWithArgs(function, args...);
        // A raised error, None and False each end with the pending error printed (if any).
        if (!result || result == Py_None || result == Py_False) PyPrintError();
        value = PyResult<R>::convert(result);
        Py_XDECREF(result);
      }
    }
    PyGILState_Release(gil);
    return value;
  }

  PyObject* get() const { return callable.get(); }

 private:
  PyObjectHolder callable;
};

// Same as above for void results (no value to return).
template <typename... A>
class PyFunc<void(A...)> {
 public:
  explicit PyFunc(PyGenericFunc callable) : callable(callable) {}

  void operator()(A... args) const {
    PyObject* function = callable.get();
    if (!function || !Py_IsInitialized()) return;
    PyGILState_STATE gil = PyGILState_Ensure();
    {
      PyCallbackLevel level;
      if (level.Entered()) {
        PyObject* result = PyCallWithArgs(function, args...);
        if (!result) PyPrintError();
        PyErr_Clear();
        Py_XDECREF(result);
      }
    }
    PyGILState_Release(gil);
  }

  PyObject* get() const { return callable.get(); }

 private:
  PyObjectHolder callable;
};

// The answer of a handler that has nothing to say: what the event gives with no handler at all
// (true for the bool events, no value for the text and value events).
template <typename R>
struct InertAnswer {
  static R get() { return R(); }
};
template <>
struct InertAnswer<bool> {
  static bool get() { return true; }
};
template <>
struct InertAnswer<void> {
  static void get() {}
};

// Connects a handler that does nothing and changes no answer, for a script's handler of None:
// it has an id and can be removed like any handler, but the event acts as if it had none. At
// the front, so that no other handler's value is replaced by its empty one.
template <typename Signal>
boost::signals2::connection ConnectInertHandler(Signal& signal) {
  typedef typename Signal::slot_result_type Result;
  return signal.connect([](auto&&...) { return InertAnswer<Result>::get(); }, boost::signals2::at_front);
}

// Connects a script callable to signal at the back, wrapped for the signal's signature. Null and
// None connect a handler that does nothing: None would fail at every firing (and veto every key
// or close).
template <typename Signal>
boost::signals2::connection ConnectScriptCallable(Signal& signal, PyGenericFunc callable) {
  if (!IsGiven(callable)) return ConnectInertHandler(signal);
  return signal.connect(PyFunc<typename Signal::signature_type>(callable), boost::signals2::at_back);
}

// The library's instances, one per page-event signature.
typedef PyFunc<morvi_any(PagePtr, const std::wstring&)> PyFuncKeyPress;
typedef PyFunc<morvi_any(PagePtr, const std::wstring&, int)> PyFuncEnter;
typedef PyFunc<TextResult(PagePtr, const std::wstring&)> PyFuncText;
typedef PyFunc<bool(PagePtr, const std::wstring&, int, int)> PyFuncFileDropped;
typedef PyFunc<bool(PagePtr, int)> PyFuncKey;
typedef PyFunc<void(PagePtr)> PyFuncPage;
typedef PyFunc<void(PagePtr, int, morvi_any)> PyFuncAttrChange;
