// The type of the window object, joined from the method and attribute groups.
#include "app/script/window/py_window.hpp"
#include "app/script/task_dialog/py_window_task_dialog.hpp"
#include <cstddef>

namespace {
// window.Window: one field, the instance dictionary, so scripts may keep their own attributes.
struct PyWindow {
  PyObject_HEAD PyObject* dict;
};

void WindowDealloc(PyObject* self) {
  Py_CLEAR(reinterpret_cast<PyWindow*>(self)->dict);
  Py_TYPE(self)->tp_free(self);
}

int WindowInit(PyObject*, PyObject*, PyObject*) { return 0; }

PyTypeObject windowType = {PyVarObject_HEAD_INIT(nullptr, 0) "window.Window", sizeof(PyWindow)};

// The joined tables live as long as the type; built once, on the script thread.
template <typename T>
T* Joined(const std::vector<std::vector<T>>& groups, std::vector<T>& storage) {
  storage.clear();
  for (const auto& group : groups) storage.insert(storage.end(), group.begin(), group.end());
  storage.push_back(T{});
  return storage.data();
}
std::vector<PyMethodDef> methods;
std::vector<PyGetSetDef> attributes;
}  // namespace

std::vector<std::vector<PyMethodDef>> WindowMethodGroups() {
  return {WindowPageMethods(),   WindowSoundMethods(),  WindowEventMethods(),     WindowTimerMethods(),
          WindowDialogMethods(), WindowTaskDialogMethods(), WindowAcceleratorMethods()};
}

std::vector<std::vector<PyGetSetDef>> WindowAttributeGroups() {
  return {WindowPageAttributes(), WindowMenuAttributes()};
}

bool ReadyWindowType() {
  if (windowType.tp_flags & Py_TPFLAGS_READY) return true;
  windowType.tp_flags = Py_TPFLAGS_DEFAULT;
  windowType.tp_dealloc = WindowDealloc;
  windowType.tp_init = WindowInit;
  windowType.tp_methods = Joined(WindowMethodGroups(), methods);
  windowType.tp_getset = Joined(WindowAttributeGroups(), attributes);
  windowType.tp_dictoffset = offsetof(PyWindow, dict);
  return PyType_Ready(&windowType) == 0;
}

PyObject* CreateWindowObject() {
  if (!ReadyWindowType()) return nullptr;
  PyObject* window = PyType_GenericAlloc(&windowType, 0);
  if (!window) return nullptr;
  reinterpret_cast<PyWindow*>(window)->dict = PyDict_New();
  return window;
}

PyTypeObject* WindowType() { return &windowType; }
