// The script object morvix.window: one instance of the type window.Window with an instance
// dictionary. Its methods and attributes come in groups, each group in a file of its own; the
// type joins the groups in the order of WindowMethodGroups and WindowAttributeGroups. The
// taskDialog group lives with the task dialogs (app/script/task_dialog/py_window_task_dialog.hpp).
#pragma once
#include "core/abi/python34.hpp"
#include <vector>

// Each group is a list of entries without the closing null entry.
std::vector<PyMethodDef> WindowPageMethods();   // open, new, focus
std::vector<PyMethodDef> WindowSoundMethods();  // playSound, beep, messageBeep
std::vector<PyMethodDef> WindowEventMethods();  // addEvent, removeEvent, test
std::vector<PyMethodDef> WindowTimerMethods();  // setTimeout, setInterval, clearTimeout, clearInterval
// addAccelerator, RemoveAccelerator, findAcceleratorByID, findAcceleratorByKey
std::vector<PyMethodDef> WindowAcceleratorMethods();
// alert, warning, confirm, messageBox, prompt, choice, chooseFolder, openDialog, saveDialog,
// showPopupMenu
std::vector<PyMethodDef> WindowDialogMethods();
std::vector<PyGetSetDef> WindowPageAttributes();  // status, title, curPage, pages, pageCount
std::vector<PyGetSetDef> WindowMenuAttributes();  // menus

// Every method group, in the order the type lists them.
std::vector<std::vector<PyMethodDef>> WindowMethodGroups();
// Every attribute group (PyGetSetDef), in the order the type lists them.
std::vector<std::vector<PyGetSetDef>> WindowAttributeGroups();

// Readies the type (false with the error set when it cannot be readied).
bool ReadyWindowType();
PyTypeObject* WindowType();
// The new window object of the readied type (null with the error set).
PyObject* CreateWindowObject();
