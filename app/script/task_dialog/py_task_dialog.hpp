// The script type morvix.TaskDialog: the live handle of a task dialog that a script follows,
// and the dialog's notification procedure that keeps it in step.
#pragma once
#include "core/abi/py_holder.hpp"
#include <windows.h>
#include <commctrl.h>
#include <cstdint>
#include <mutex>
#include <string>

// Updates made where they could not be sent at once; applied at the dialog's timer.
enum TaskDialogUpdates : uint32_t {
  TU_TEXT = 0x1,
  TU_DETAILS = 0x2,
  TU_FOOTER = 0x4,
  TU_HEADING = 0x8,
  TU_CHECKBOX = 0x8000000,
  TU_RADIO = 0x10000000,
  TU_CLOSE = 0x20000000,
  TU_VALUE = 0x40000000,
};

struct TaskDialogContent {
  std::wstring heading, text, details, footer;
  PyObjectHolder callable;  // released under the interpreter lock by its own destructor
  HWND window = nullptr;    // while the dialog exists
  // Guards the texts, window and every field of the object below content: the writing
  // thread and the dialog's thread meet there. Never held while a message is sent.
  std::mutex lock;
};

struct PyTaskDialog {
  PyObject_HEAD TaskDialogContent* content;
  double value;
  uint32_t pending;
  int button;
  int radio;
  bool closed;
  bool checkbox;
};

// Readies morvix.TaskDialog and adds it to the module as "TaskDialog"; false when the type
// cannot be readied.
bool PyRegister_TaskDialog(PyObject* module);
// A new object (a new reference, null with the error set) for a dialog about to be shown:
// closed, no window, value 0, button 0. callable may be null.
PyObject* CreateTaskDialog(const std::wstring& heading, const std::wstring& text, const std::wstring& details,
                           const std::wstring& footer, PyObject* callable, int radio, bool checkbox);
// Whether the dialog of the object is closed (read without the interpreter lock).
bool TaskDialogClosed(PyTaskDialog* self);

// The dialog's notification procedure; reference is the PyTaskDialog. Runs on the dialog's
// thread and takes the interpreter lock only to call the script's callable.
HRESULT CALLBACK TaskDialogCallback(HWND window, UINT notification, WPARAM wParam, LPARAM lParam, LONG_PTR reference);
// Applies and clears the pending updates, on the dialog's thread.
void FlushTaskDialogUpdates(PyTaskDialog* self, HWND window);
// Sends a message to the dialog: directly on its own thread, else with the interpreter lock
// released for the send (the dialog's thread may be waiting for that lock).
LRESULT SendToTaskDialog(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
