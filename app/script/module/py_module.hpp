// The scripting module morvix: its types, the window object and its functions.
#pragma once
#include "core/abi/python34.hpp"

// The module's init function, registered under the name "morvix" before the interpreter
// starts: a new module object.
extern "C" __declspec(dllexport) PyObject* PyInit_MorviMain();
