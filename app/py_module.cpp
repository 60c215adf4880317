/*
 * Builds the script module "morvix": its functions, its types, one ready window object and a few
 * texts copied from shellState. The functions follow one pattern: parse the arguments, convert
 * each, look for a pending error after each conversion, and only then act, so a bad argument has
 * no side effect. PyInit_MorviMain fills the type slots before addType readies the types, and
 * creates the window object after that, because an instance needs a ready type. A type or text
 * that cannot be added is left out, and the module still loads.
 */
#include "app/py_module.hpp"
#include "app/console_io.hpp"
#include "app/host_context.hpp"
#include "app/py_start.hpp"
#include "app/shell_state.hpp"
#include "app/window_events.hpp"
#include "core/py_callable.hpp"
#include "core/py_page.hpp"
#include "core/strings.hpp"
#include <cstddef>

namespace {
// window.Window: one field, the instance dictionary, so scripts may keep their own attributes.
struct PyWindow {
  PyObject_HEAD
  PyObject* dict;
};

// The dictionary goes first, since tp_free releases the memory that holds its pointer. Py_CLEAR
// accepts the null left when PyDict_New failed.
void windowDealloc(PyObject* self) {
  Py_CLEAR(reinterpret_cast<PyWindow*>(self)->dict);
  Py_TYPE(self)->tp_free(self);
}

int windowInit(PyObject*, PyObject*, PyObject*) { return 0; }

PyObject* windowAddEvent(PyObject*, PyObject* args) {
  PyObject *name, *callable;
  if (!PyArg_ParseTuple(args, "OO", &name, &callable)) return nullptr;
  // A handler of None would fail on every firing: refuse it like any other non-callable.
  if (callable == Py_None || !PyCallable_Check(callable)) {
    PyErr_SetString(PyExc_TypeError, "object is not callable");
    return nullptr;
  }
  // An empty text is also a valid result, so only PyErr_Occurred tells a failed conversion.
  std::string event = toUtf8String(name);
  if (PyErr_Occurred()) return nullptr;
  return PyLong_FromLong(ConnectWindowEvent(event, callable));
}

PyObject* windowRemoveEvent(PyObject*, PyObject* args) {
  PyObject *name, *id;
  if (!PyArg_ParseTuple(args, "OO", &name, &id)) return nullptr;
  // The id is converted before the name, so when both are bad the script sees the error about the
  // id.
  int number = toInt(id);
  if (PyErr_Occurred()) return nullptr;
  std::string event = toUtf8String(name);
  if (PyErr_Occurred()) return nullptr;
  return PyLong_FromLong(DisconnectWindowEvent(event, number) ? 1 : 0);
}

// Joins the text of "one" and the decimal form of "two": test("a", 5) gives "a5". Bytes that are
// not valid UTF-8 become replacement characters instead of raising an error.
PyObject* windowTest(PyObject*, PyObject* args, PyObject* keywords) {
  static const char* names[] = {"one", "two", nullptr};
  PyObject *one = nullptr, *two = nullptr;
  if (!PyArg_ParseTupleAndKeywords(args, keywords, "O|O", const_cast<char**>(names), &one, &two)) return nullptr;
  int number = toInt(two);
  if (PyErr_Occurred()) return nullptr;
  std::string text = toUtf8String(one);
  if (PyErr_Occurred()) return nullptr;
  text += std::to_string(number);
  return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
}

// The flags must match each function's parameters: METH_KEYWORDS makes the interpreter pass a
// third argument, which windowTest takes, and the casts only fit its pointer into the table's
// field.
PyMethodDef windowMethods[] = {
    {"addEvent", windowAddEvent, METH_VARARGS, nullptr},
    {"removeEvent", windowRemoveEvent, METH_VARARGS, nullptr},
    {"test", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(windowTest)), METH_VARARGS | METH_KEYWORDS,
     nullptr},
    {nullptr, nullptr, 0, nullptr}};

// Only the name and the instance size are set here; PyInit_MorviMain sets the other slots before
// PyType_Ready reads them.
PyTypeObject windowType = {PyVarObject_HEAD_INIT(nullptr, 0) "window.Window", sizeof(PyWindow)};

// The menu item and task dialog objects come with their own script APIs; the types exist
// already so that the module has its final shape.
struct PyPlain {
  PyObject_HEAD
};
PyTypeObject menuItemType = {PyVarObject_HEAD_INIT(nullptr, 0) "morvix.MenuItem", sizeof(PyPlain)};
PyTypeObject taskDialogType = {PyVarObject_HEAD_INIT(nullptr, 0) "morvix.TaskDialog", sizeof(PyPlain)};

PyObject* sysPrint(PyObject*, PyObject* args) {
  PyObject *text, *speak;
  if (!PyArg_ParseTuple(args, "OO", &text, &speak)) return nullptr;
  bool spoken = toBool(speak);
  if (PyErr_Occurred()) return nullptr;
  std::wstring wide = toWString(text);
  if (PyErr_Occurred()) return nullptr;
  {
    // ConsolePrint waits for the UI thread, which may itself need the interpreter lock, so holding
    // it here could block both. The text is already a C++ string, so no Python object is touched
    // meanwhile.
    PyUnlocked unlocked;
    ConsolePrint(wide, spoken);
  }
  Py_RETURN_NONE;
}

PyObject* sysRead(PyObject*, PyObject* args) {
  if (!PyArg_ParseTuple(args, "")) return nullptr;
  std::wstring line;
  {
    // Other script threads can run while this one waits for a line. The block ends before
    // toPyObject, which needs the lock again.
    PyUnlocked unlocked;
    line = ConsoleReadLine();
  }
  return toPyObject(line);
}

PyObject* isUIThread(PyObject*, PyObject* args) {
  if (!PyArg_ParseTuple(args, "")) return nullptr;
  return PyBool_FromLong(GetCurrentThreadId() == appContext.uiThreadId);
}

PyObject* loadExtension(PyObject*, PyObject* args) {
  PyObject* name;
  if (!PyArg_ParseTuple(args, "O", &name)) return nullptr;
  std::string text = toUtf8String(name);
  if (PyErr_Occurred()) return nullptr;
  LoadDLLExtension(text);
  Py_RETURN_NONE;
}

PyObject* include(PyObject*, PyObject* args) {
  PyObject* path;
  if (!PyArg_ParseTuple(args, "O", &path)) return nullptr;
  std::wstring text = toWString(path);
  if (PyErr_Occurred()) return nullptr;
  // Exactly 1 from RunScriptFile counts as success; any other result gives the script 0.
  return PyLong_FromLong(RunScriptFile(ResolveLoadPath(text, shellState.appDir)) == 1 ? 1 : 0);
}

PyMethodDef moduleFunctions[] = {{"include", include, METH_VARARGS, nullptr},
                                 {"loadExtension", loadExtension, METH_VARARGS, nullptr},
                                 {"isUIThread", isUIThread, METH_VARARGS, nullptr},
                                 {"sysPrint", sysPrint, METH_VARARGS, nullptr},
                                 {"sysRead", sysRead, METH_VARARGS, nullptr},
                                 {nullptr, nullptr, 0, nullptr}};

// The -1 says that the module keeps its state in globals, here the static types, and so has no
// separate state per interpreter.
PyModuleDef moduleDef = {PyModuleDef_HEAD_INIT, "morvix", nullptr, -1, moduleFunctions};

void addType(PyObject* module, const char* name, PyTypeObject* type) {
  if (PyType_Ready(type) < 0) {
    PyErr_Clear();
    return;
  }
  // PyModule_AddObject takes over a reference only when it succeeds, so one is added for it
  // beforehand and dropped again on failure.
  Py_INCREF(type);
  if (PyModule_AddObject(module, name, reinterpret_cast<PyObject*>(type)) < 0) {
    Py_DECREF(type);
    PyErr_Clear();
  }
}

void addText(PyObject* module, const char* name, const std::wstring& value) {
  PyObject* text = toPyObject(value);
  // Text is null when the conversion failed, which is why the clean-up uses Py_XDECREF.
  if (!text || PyModule_AddObject(module, name, text) < 0) {
    Py_XDECREF(text);
    PyErr_Clear();
  }
}
}  // namespace

PyObject* PyInit_MorviMain() {
  PyObject* module = PyModule_Create2(&moduleDef, 1013);
  if (!module) return nullptr;
  // No tp_new is set, and a static type directly under object does not inherit one, so scripts
  // cannot create a Window by calling the type; they use the instance made below.
  windowType.tp_flags = Py_TPFLAGS_DEFAULT;
  windowType.tp_dealloc = windowDealloc;
  windowType.tp_init = windowInit;
  windowType.tp_methods = windowMethods;
  // Tells the generic attribute code where the instance dictionary pointer lies; without it,
  // scripts could not set attributes of their own on the window.
  windowType.tp_dictoffset = offsetof(PyWindow, dict);
  menuItemType.tp_flags = Py_TPFLAGS_DEFAULT;
  taskDialogType.tp_flags = Py_TPFLAGS_DEFAULT;
  addType(module, "Window", &windowType);
  addType(module, "MenuItem", &menuItemType);
  if (!PyRegister_Page(module)) PyErr_Clear();
  addType(module, "TaskDialog", &taskDialogType);
  // addType clears its errors, so this flag is what shows that PyType_Ready succeeded.
  if (windowType.tp_flags & Py_TPFLAGS_READY) {
    PyObject* window = PyType_GenericAlloc(&windowType, 0);
    if (window) {
      reinterpret_cast<PyWindow*>(window)->dict = PyDict_New();
      // On success the module owns the window; on failure the last reference goes and
      // windowDealloc runs.
      if (PyModule_AddObject(module, "window", window) < 0) Py_DECREF(window);
    }
    PyErr_Clear();
  }
  addText(module, "locale", shellState.localeName);
  addText(module, "appdir", shellState.appDir);
  addText(module, "appfullpath", shellState.appFullPath);
  addText(module, "appname", shellState.appName);
  addText(module, "configfile", shellState.configFile);
  return module;
}
