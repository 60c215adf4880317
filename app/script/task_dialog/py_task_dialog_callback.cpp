// Followed task dialogs' notifications: the object kept in step, the callable told, updates applied.
#include "app/script/task_dialog/py_task_dialog.hpp"
#include "app/script/task_dialog/task_dialog_values.hpp"
#include "core/script/py_binding.hpp"
#include "core/script/py_callable.hpp"

namespace {
typedef std::lock_guard<std::mutex> Guard;

// Calls the script's callable with (object, id) under the interpreter lock; true when it gave
// a true int. Errors, and results that are not ints, are printed and cleared; *raised tells of
// an error the call raised.
bool Tell(PyTaskDialog* self, int id, bool* raised = nullptr) {
  PyObject* callable = self->content->callable.get();
  if (!callable) return false;
  PyGILState_STATE gil = PyGILState_Ensure();
  bool truth = false;
  if (callable != Py_None && callable != Py_False) {
    PyObject* result = PyObject_CallFunction(callable, "(Oi)", reinterpret_cast<PyObject*>(self), id);
    if (!result) {
      if (raised) *raised = true;
      PyPrintError();
    } else if (PyLong_Check(result)) {
      truth = PyObject_IsTrue(result) > 0;
    } else {
      RaiseExpected("\"int\"", result);
      PyPrintError();
    }
    Py_XDECREF(result);
  }
  PyGILState_Release(gil);
  return truth;
}

// What one flush sends, copied under the object's lock.
struct Updates {
  uint32_t bits = 0;
  std::wstring heading, text, details, footer;
  double value = 0.0;
  int button = 0, radio = 0;
  bool checkbox = false;
};

Updates TakeUpdates(PyTaskDialog* self) {
  Guard guard(self->content->lock);
  Updates updates;
  updates.bits = self->pending;
  self->pending = 0;
  if (updates.bits & TU_HEADING) updates.heading = self->content->heading;
  if (updates.bits & TU_TEXT) updates.text = self->content->text;
  if (updates.bits & TU_DETAILS) updates.details = self->content->details;
  if (updates.bits & TU_FOOTER) updates.footer = self->content->footer;
  updates.value = self->value;
  updates.button = self->button;
  updates.radio = self->radio;
  updates.checkbox = self->checkbox;
  return updates;
}
}  // namespace

LRESULT SendToTaskDialog(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
    return SendMessageW(window, message, wParam, lParam);
  PyUnlocked unlocked;
  return SendMessageW(window, message, wParam, lParam);
}

void FlushTaskDialogUpdates(PyTaskDialog* self, HWND window) {
  Updates updates = TakeUpdates(self);
  if (!updates.bits) return;
  struct Element {
    uint32_t bit;
    int element;
    const std::wstring& text;
  };
  for (const Element& e :
       {Element{TU_HEADING, TDE_MAIN_INSTRUCTION, updates.heading}, Element{TU_TEXT, TDE_CONTENT, updates.text},
        Element{TU_DETAILS, TDE_EXPANDED_INFORMATION, updates.details}, Element{TU_FOOTER, TDE_FOOTER, updates.footer}})
    if (updates.bits & e.bit)
      SendMessageW(window, TDM_SET_ELEMENT_TEXT, e.element, reinterpret_cast<LPARAM>(e.text.c_str()));
  if (updates.bits & TU_VALUE) SendMessageW(window, TDM_SET_PROGRESS_BAR_POS, ProgressPosition(updates.value), 0);
  if (updates.bits & TU_CLOSE) {
    // Some task dialogs (Wine's) click only buttons they show; without a Cancel button the
    // close box takes the same way, as a click of Cancel that the script's callable hears.
    if (updates.button == IDCANCEL && !GetDlgItem(window, IDCANCEL))
      SendMessageW(window, WM_CLOSE, 0, 0);
    else
      SendMessageW(window, TDM_CLICK_BUTTON, updates.button, 0);
  }
  if (updates.bits & TU_RADIO) SendMessageW(window, TDM_CLICK_RADIO_BUTTON, updates.radio, 0);
  if (updates.bits & TU_CHECKBOX) SendMessageW(window, TDM_CLICK_VERIFICATION, updates.checkbox, 0);
}

HRESULT CALLBACK TaskDialogCallback(HWND window, UINT notification, WPARAM wParam, LPARAM, LONG_PTR reference) {
  PyTaskDialog* self = reinterpret_cast<PyTaskDialog*>(reference);
  switch (notification) {
    case TDN_CREATED: {
      SendMessageW(window, TDM_SET_PROGRESS_BAR_RANGE, 0, MAKELPARAM(0, 1000));
      Guard guard(self->content->lock);
      self->closed = false;
      self->content->window = window;
      return S_OK;
    }
    case TDN_BUTTON_CLICKED: {
      {
        Guard guard(self->content->lock);
        self->button = static_cast<int>(wParam);
      }
      // A callable given as False is never called; it must not keep the dialog from closing.
      PyObject* callable = self->content->callable.get();
      if (!callable || callable == Py_False) return S_OK;
      // A callable that raises lets the click close the dialog: one that raised at every click
      // would hold a dialog the user cannot leave, in front of a main window it disables.
      bool raised = false;
      bool closes = Tell(self, static_cast<int>(wParam), &raised);
      return closes || raised ? S_OK : S_FALSE;
    }
    case TDN_TIMER: FlushTaskDialogUpdates(self, window); return S_OK;
    case TDN_DESTROYED: {
      Guard guard(self->content->lock);
      self->closed = true;
      self->content->window = nullptr;
      return S_OK;
    }
    case TDN_RADIO_BUTTON_CLICKED: {
      {
        Guard guard(self->content->lock);
        self->radio = static_cast<int>(wParam);
      }
      Tell(self, static_cast<int>(wParam));
      return S_OK;
    }
    case TDN_VERIFICATION_CLICKED: {
      {
        Guard guard(self->content->lock);
        self->checkbox = wParam != 0;
      }
      Tell(self, wParam ? 3001 : 3000);
      return S_OK;
    }
    case TDN_EXPANDO_BUTTON_CLICKED: Tell(self, wParam ? 3003 : 3002); return S_OK;
    default: return S_OK;
  }
}
