// The one pattern every script entry point follows. Arguments are parsed with the formats the
// API documents, then converted with Convert (core/script/py_convert.hpp), which returns false
// with the interpreter's error set, so a body reads
//   if (!PyArg_ParseTuple(args, "OO", &a, &b) || !Convert(b, id) || !Convert(a, name)) return nullptr;
// and, where every argument's conversion runs so that the first wrong one's error stands,
//   if (!PyArg_ParseTuple(args, "OO", &a, &b) || errors(Convert(b, id))(Convert(a, name)).Raised()) ...
// Work on the shell's or a page's state runs on the UI thread through RunOnUIThread (a page's
// through OnPage, with LockPage's "Page is closed"), which releases the interpreter lock while it
// waits. Errors with fixed texts have named raisers (core/script/py_errors.hpp).
#pragma once
#include "core/abi/api.hpp"
#include "core/abi/python34.hpp"
#include "core/script/py_convert.hpp"
#include "core/script/py_errors.hpp"
#include <functional>

// Runs work on the UI thread and returns when it has run: directly when called there, else
// through WM_UICALL with the interpreter lock released for the wait (so event handlers that the
// work fires can run). False, with RuntimeError raised when the calling thread holds the lock,
// when the main window is gone and the work did not run.
TLM_API bool RunOnUIThread(const std::function<void()>& work);
// The same for work that runs a modal loop (a message box, a dialog, a popup menu): the
// interpreter lock is released for the whole time on every thread, the UI thread included, so
// other script threads go on while the box is up. work must touch no script object.
TLM_API bool RunModalOnUIThread(const std::function<void()>& work);
// True on the thread that owns the windows.
TLM_API bool IsUIThread();

// Releases the interpreter lock for its lifetime when the calling thread holds it: any wait
// for the UI thread happens inside one, so that handlers fired meanwhile can take the lock.
class PyUnlocked {
 public:
  PyUnlocked() : state(Py_IsInitialized() && PyGILState_Check() ? PyEval_SaveThread() : nullptr) {}
  ~PyUnlocked() {
    if (state) PyEval_RestoreThread(state);
  }
  PyUnlocked(const PyUnlocked&) = delete;
  PyUnlocked& operator=(const PyUnlocked&) = delete;

 private:
  PyThreadState* state;
};

// Conversions of arguments that all run, from the last argument to the first, so that when
// several are wrong the error of the first one in the argument list stands:
//   ConversionErrors errors;
//   if (!PyArg_ParseTuple(args, "OO", &a, &b) || errors(Convert(b, y))(Convert(a, x)).Raised())
//     return nullptr;
// Each call's conversion runs after the call before it has taken that one's error away.
class TLM_API ConversionErrors {
 public:
  ConversionErrors() = default;
  ~ConversionErrors();
  ConversionErrors(const ConversionErrors&) = delete;
  ConversionErrors& operator=(const ConversionErrors&) = delete;
  // Keeps the pending error of a conversion that failed in place of the one kept before.
  ConversionErrors& operator()(bool converted);
  // True, with the kept error set again, when a conversion failed.
  bool Raised();

 private:
  PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
  bool failed = false;
};

// A method that takes keywords, as a method table holds it (with METH_VARARGS | METH_KEYWORDS).
inline PyCFunction WithKeywords(PyCFunctionWithKeywords function) {
  return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function));
}
