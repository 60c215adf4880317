// window.taskDialog, the window object's method group that lives with the task dialogs: the
// window type (app/script/window) joins it to its other groups.
#pragma once
#include "core/abi/python34.hpp"
#include <vector>

// The group's one entry (taskDialog), without the closing null entry.
std::vector<PyMethodDef> WindowTaskDialogMethods();
