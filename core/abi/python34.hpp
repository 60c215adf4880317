// The embedded interpreter's API, as the library and the program include it.
#pragma once
#define PY_SSIZE_T_CLEAN
#include <Python.h>
