// The named raisers of the error texts that script types and functions share. Each sets the
// error and returns null, so that an entry point can `return RaiseX(...)`; a raiser of a text
// that only one type raises lives with that type.
#pragma once
#include "core/abi/api.hpp"
#include "core/abi/python34.hpp"

// Sets the error of that type with that text and returns null: the body of a named raiser.
TLM_API PyObject* Raise(PyObject* type, const char* text);

TLM_API PyObject* RaisePageClosed();                               // ValueError "Page is closed"
TLM_API PyObject* RaiseExpected(const char* what, PyObject* got);  // TypeError "%s expected, got %s"
TLM_API PyObject* RaiseNotCallable();                              // TypeError "object is not callable"
// TypeError "sequence of size %d expected, got %s"
TLM_API PyObject* RaiseSequenceSize(int size, PyObject* got);
// RuntimeError "the main window is gone": work for the UI thread that could not run.
TLM_API PyObject* RaiseMainWindowGone();
