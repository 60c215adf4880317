// The fixture of the tests that work on script objects directly, in the test program's own
// interpreter.
#pragma once
#include "core/abi/python34.hpp"
#include <gtest/gtest.h>
#include <string>

// Holds the interpreter lock for a test and gives it a namespace to build objects in.
class Script : public testing::Test {
 protected:
  void SetUp() override {
    gil = PyGILState_Ensure();
    globals = PyDict_New();
    PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
    // Errors that callbacks print land here, where the tests can read them.
    run("import sys, io\nsys.stderr = io.StringIO()\n");
  }
  void TearDown() override {
    PyErr_Clear();
    run("sys.stderr = sys.__stderr__\n");
    Py_DECREF(globals);
    PyGILState_Release(gil);
  }
  void run(const char* code) {
    PyObject* result = PyRun_String(code, Py_file_input, globals, globals);
    if (!result) PyErr_Print();
    ASSERT_NE(result, nullptr) << code;
    Py_DECREF(result);
  }
  // A new reference to the value of a Python expression.
  PyObject* eval(const char* expression) {
    PyObject* result = PyRun_String(expression, Py_eval_input, globals, globals);
    if (!result) PyErr_Print();
    EXPECT_NE(result, nullptr) << expression;
    return result;
  }
  // What callbacks printed since the last call.
  std::string printed() {
    PyObject* text = eval("sys.stderr.getvalue()");
    std::string out = text ? PyUnicode_AsUTF8(text) : "";
    Py_XDECREF(text);
    run("sys.stderr.seek(0)\nsys.stderr.truncate()\n");
    return out;
  }
  // The pending error's text (type: message), cleared; "" when none is pending.
  std::string pendingError() {
    if (!PyErr_Occurred()) return "";
    PyObject *type, *value, *trace;
    PyErr_Fetch(&type, &value, &trace);
    PyErr_NormalizeException(&type, &value, &trace);
    std::string out = reinterpret_cast<PyTypeObject*>(type)->tp_name;
    PyObject* str = value ? PyObject_Str(value) : nullptr;
    if (str) out += std::string(": ") + PyUnicode_AsUTF8(str);
    Py_XDECREF(str);
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(trace);
    return out;
  }
  std::string repr(PyObject* object) {
    PyObject* r = object ? PyObject_Repr(object) : nullptr;
    std::string out = r ? PyUnicode_AsUTF8(r) : "<null>";
    Py_XDECREF(r);
    return out;
  }

  PyGILState_STATE gil;
  PyObject* globals = nullptr;
};
