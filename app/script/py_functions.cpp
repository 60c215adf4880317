// The module functions of morvix: including scripts, loading extensions, the thread query and
// the console's standard streams.
#include "app/script/py_functions.hpp"
#include "app/host/host_context.hpp"
#include "app/host/shell_state.hpp"
#include "app/script/console_io.hpp"
#include "app/script/script_files.hpp"
#include "core/script/py_binding.hpp"
#include "core/script/py_callable.hpp"

namespace {
PyObject* SysPrint(PyObject*, PyObject* args) {
  PyObject *text, *speak;
  bool spoken = false;
  std::wstring wide;
  if (!PyArg_ParseTuple(args, "OO", &text, &speak) || !Convert(speak, spoken) || !Convert(text, wide)) return nullptr;
  {
    PyUnlocked unlocked;
    ConsolePrint(wide, spoken);
  }
  Py_RETURN_NONE;
}

PyObject* SysRead(PyObject*, PyObject* args) {
  if (!PyArg_ParseTuple(args, "")) return nullptr;
  std::wstring line;
  {
    PyUnlocked unlocked;
    line = ConsoleReadLine();
  }
  return toPyObject(line);
}

PyObject* IsUIThreadFunction(PyObject*, PyObject* args) {
  if (!PyArg_ParseTuple(args, "")) return nullptr;
  return PyBool_FromLong(IsUIThread());
}

PyObject* LoadExtension(PyObject*, PyObject* args) {
  PyObject* name;
  std::string text;
  if (!PyArg_ParseTuple(args, "O", &name) || !Convert(name, text)) return nullptr;
  LoadDLLExtension(text);
  Py_RETURN_NONE;
}

PyObject* Include(PyObject*, PyObject* args) {
  PyObject* path;
  std::wstring text;
  if (!PyArg_ParseTuple(args, "O", &path) || !Convert(path, text)) return nullptr;
  return PyLong_FromLong(RunScriptFile(ResolveForRun(text)) == 1 ? 1 : 0);
}
}  // namespace

std::vector<PyMethodDef> ModuleFunctions() {
  return {{"include", Include, METH_VARARGS, nullptr},
          {"loadExtension", LoadExtension, METH_VARARGS, nullptr},
          {"isUIThread", IsUIThreadFunction, METH_VARARGS, nullptr},
          {"sysPrint", SysPrint, METH_VARARGS, nullptr},
          {"sysRead", SysRead, METH_VARARGS, nullptr}};
}
