// The module morvix: its types, the window object, its functions and its constants.
#include "app/script/module/py_module.hpp"
#include "app/host/launch.hpp"
#include "app/settings/config.hpp"
#include "app/settings/translation.hpp"
#include "app/script/module/py_functions.hpp"
#include "app/script/menu_item/py_menu_item.hpp"
#include "app/script/task_dialog/py_task_dialog.hpp"
#include "app/script/window/py_window.hpp"
#include "core/script/py_convert.hpp"
#include "core/script/py_page.hpp"

namespace {
// The function table lives as long as the module; built once, on the script thread.
std::vector<PyMethodDef> functions;
PyModuleDef moduleDef = {PyModuleDef_HEAD_INIT, "morvix", nullptr, -1, nullptr};

void AddType(PyObject* module, const char* name, PyTypeObject* type) {
  if (PyType_Ready(type) < 0) {
    PyErr_Clear();
    return;
  }
  Py_INCREF(type);
  if (PyModule_AddObject(module, name, reinterpret_cast<PyObject*>(type)) < 0) {
    Py_DECREF(type);
    PyErr_Clear();
  }
}

void AddObject(PyObject* module, const char* name, PyObject* object) {
  if (!object || PyModule_AddObject(module, name, object) < 0) {
    Py_XDECREF(object);
    PyErr_Clear();
  }
}
}  // namespace

PyObject* PyInit_MorviMain() {
  functions = ModuleFunctions();
  functions.push_back(PyMethodDef{});
  moduleDef.m_methods = functions.data();
  PyObject* module = PyModule_Create2(&moduleDef, 1013);
  if (!module) return nullptr;
  if (ReadyWindowType()) AddType(module, "Window", WindowType());
  if (!PyRegister_MenuItem(module)) PyErr_Clear();
  if (!PyRegister_Page(module)) PyErr_Clear();
  if (!PyRegister_TaskDialog(module)) PyErr_Clear();
  AddObject(module, "window", CreateWindowObject());
  AddObject(module, "locale", ToPyObject(LocaleName()));
  AddObject(module, "appdir", ToPyObject(AppDir()));
  AddObject(module, "appfullpath", ToPyObject(AppFullPath()));
  AddObject(module, "appname", ToPyObject(AppName()));
  AddObject(module, "configfile", ToPyObject(ConfigFile()));
  return module;
}
