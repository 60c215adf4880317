// The UI-thread calls and the conversion errors that every script entry point shares.
#include "core/script/py_binding.hpp"
#include "core/win32/library.hpp"
#include "core/win32/ui_call.hpp"

// Without a library context the answer is false on every thread, so RunOnUIThread then runs
// nothing and returns false.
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
  // Tested once PyUnlocked is gone; a thread that does not hold the GIL gets only the false, no
  // Python error.
  if (!ran && Py_IsInitialized() && PyGILState_Check()) RaiseMainWindowGone();
  return ran;
}

bool RunModalOnUIThread(const std::function<void()>& work) {
  if (!IsUIThread()) return RunOnUIThread(work);
  PyUnlocked unlocked;
  if (work) work();
  return true;
}

ConversionErrors::~ConversionErrors() {
  Py_XDECREF(type);
  Py_XDECREF(value);
  Py_XDECREF(traceback);
}

ConversionErrors& ConversionErrors::operator()(bool converted) {
  if (converted) return *this;
  failed = true;
  // The last failure wins: the earlier references go before PyErr_Fetch overwrites the pointers.
  // The fetch also clears Python's error indicator, so the next conversion starts without a
  // pending error.
  Py_XDECREF(type);
  Py_XDECREF(value);
  Py_XDECREF(traceback);
  PyErr_Fetch(&type, &value, &traceback);
  return *this;
}

bool ConversionErrors::Raised() {
  if (!failed) return false;
  PyErr_Restore(type, value, traceback);  // steals the references
  // Nulled so that the destructor does not release the given-up references again.
  type = value = traceback = nullptr;
  return true;
}
