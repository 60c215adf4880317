// The script type morvix.TaskDialog: its attributes, methods and registration.
#include "app/script/task_dialog/py_task_dialog.hpp"
#include "app/script/task_dialog/task_dialog_values.hpp"
#include "core/script/py_binding.hpp"

namespace {
typedef std::lock_guard<std::mutex> Guard;

PyTaskDialog* Self(PyObject* object) { return reinterpret_cast<PyTaskDialog*>(object); }

HWND DialogWindow(PyTaskDialog* self) {
  Guard guard(self->content->lock);
  return self->content->window;
}

void Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window) SendToTaskDialog(window, message, wParam, lParam);
}

// Stores a value under the object's lock, then sends its message at once on the UI thread, or
// else marks its bit for the dialog's next timer. The message is sent after the lock is let go.
template <typename Store>
void Update(PyTaskDialog* self, Store store, uint32_t bit, UINT message, WPARAM wParam, LPARAM lParam) {
  bool now = IsUIThread();
  HWND window;
  {
    Guard guard(self->content->lock);
    store();
    if (!now) self->pending |= bit;
    window = self->content->window;
  }
  if (now) Send(window, message, wParam, lParam);
}

// A text attribute: its field, its pending bit and its element of the dialog.
struct TextAttribute {
  std::wstring TaskDialogContent::*field;
  uint32_t bit;
  int element;
};
const TextAttribute kHeading = {&TaskDialogContent::heading, TU_HEADING, TDE_MAIN_INSTRUCTION};
const TextAttribute kText = {&TaskDialogContent::text, TU_TEXT, TDE_CONTENT};
const TextAttribute kFooter = {&TaskDialogContent::footer, TU_FOOTER, TDE_FOOTER};
const TextAttribute kDetails = {&TaskDialogContent::details, TU_DETAILS, TDE_EXPANDED_INFORMATION};

PyObject* GetText(PyObject* object, void* closure) {
  PyTaskDialog* self = Self(object);
  const TextAttribute& attribute = *static_cast<const TextAttribute*>(closure);
  std::wstring text;
  {
    Guard guard(self->content->lock);
    text = self->content->*attribute.field;
  }
  return ToPyObject(text);
}

int SetText(PyObject* object, PyObject* value, void* closure) {
  PyTaskDialog* self = Self(object);
  const TextAttribute& attribute = *static_cast<const TextAttribute*>(closure);
  std::wstring text;
  if (!Convert(value, text)) return -1;
  // The message reads the text of the call, which lives until the send returns.
  Update(
      self, [&] { self->content->*attribute.field = text; }, attribute.bit, TDM_SET_ELEMENT_TEXT, attribute.element,
      reinterpret_cast<LPARAM>(text.c_str()));
  return 0;
}

PyObject* GetTitle(PyObject* object, void*) {
  HWND window = DialogWindow(Self(object));
  std::wstring title;
  if (window) {
    int length = static_cast<int>(SendToTaskDialog(window, WM_GETTEXTLENGTH, 0, 0));
    title.resize(static_cast<size_t>(length) + 1);
    length = static_cast<int>(SendToTaskDialog(window, WM_GETTEXT, title.size(), reinterpret_cast<LPARAM>(&title[0])));
    title.resize(static_cast<size_t>(length > 0 ? length : 0));
  }
  return ToPyObject(title);
}

int SetTitle(PyObject* object, PyObject* value, void*) {
  std::wstring title;
  if (!Convert(value, title)) return -1;
  Send(DialogWindow(Self(object)), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
  return 0;
}

PyObject* GetValue(PyObject* object, void*) {
  PyTaskDialog* self = Self(object);
  Guard guard(self->content->lock);
  return PyFloat_FromDouble(self->value);
}

int SetValue(PyObject* object, PyObject* value, void*) {
  PyTaskDialog* self = Self(object);
  double fraction = 0.0;
  if (!Convert(value, fraction)) return -1;
  Guard guard(self->content->lock);
  self->value = fraction;
  self->pending |= TU_VALUE;
  return 0;
}

PyObject* GetRadio(PyObject* object, void*) {
  PyTaskDialog* self = Self(object);
  Guard guard(self->content->lock);
  return PyLong_FromLong(RadioAnswer(self->radio));
}

int SetRadio(PyObject* object, PyObject* value, void*) {
  PyTaskDialog* self = Self(object);
  int index = 0;
  if (!Convert(value, index)) return -1;
  Update(
      self, [&] { self->radio = 2000 + index; }, TU_RADIO, TDM_CLICK_RADIO_BUTTON, 2000 + index, 0);
  return 0;
}

PyObject* GetCheckbox(PyObject* object, void*) {
  PyTaskDialog* self = Self(object);
  Guard guard(self->content->lock);
  return PyBool_FromLong(self->checkbox);
}

int SetCheckbox(PyObject* object, PyObject* value, void*) {
  PyTaskDialog* self = Self(object);
  bool checked = false;
  if (!Convert(value, checked)) return -1;
  Update(
      self, [&] { self->checkbox = checked; }, TU_CHECKBOX, TDM_CLICK_VERIFICATION, checked, 0);
  return 0;
}

PyObject* GetButton(PyObject* object, void*) {
  PyTaskDialog* self = Self(object);
  Guard guard(self->content->lock);
  return PyLong_FromLong(ButtonAnswer(self->button));
}

PyObject* GetClosed(PyObject* object, void*) { return PyBool_FromLong(TaskDialogClosed(Self(object))); }

PyObject* Close(PyObject* object, PyObject*) {
  PyTaskDialog* self = Self(object);
  {
    Guard guard(self->content->lock);
    self->button = IDCANCEL;
    self->pending |= TU_CLOSE;
  }
  Py_RETURN_NONE;
}

template <UINT message, int firstId>
PyObject* Enable(PyObject* object, PyObject* args) {
  PyObject *index, *enable;
  int number = 0;
  bool enabled = false;
  ConversionErrors errors;
  if (!PyArg_ParseTuple(args, "OO", &index, &enable) ||
      errors(Convert(enable, enabled))(Convert(index, number)).Raised())
    return nullptr;
  Send(DialogWindow(Self(object)), message, firstId + number, enabled);
  Py_RETURN_NONE;
}

void Dealloc(PyObject* object) {
  PyTaskDialog* self = Self(object);
  if (self->content) {
    self->content->callable = PyObjectHolder();
    delete self->content;
    self->content = nullptr;
  }
  Py_TYPE(object)->tp_free(object);
}

PyGetSetDef attributes[] = {{"heading", GetText, SetText, nullptr, const_cast<TextAttribute*>(&kHeading)},
                            {"text", GetText, SetText, nullptr, const_cast<TextAttribute*>(&kText)},
                            {"footer", GetText, SetText, nullptr, const_cast<TextAttribute*>(&kFooter)},
                            {"details", GetText, SetText, nullptr, const_cast<TextAttribute*>(&kDetails)},
                            {"title", GetTitle, SetTitle, nullptr, nullptr},
                            {"value", GetValue, SetValue, nullptr, nullptr},
                            {"radioChecked", GetRadio, SetRadio, nullptr, nullptr},
                            {"checkboxChecked", GetCheckbox, SetCheckbox, nullptr, nullptr},
                            {"buttonClicked", GetButton, nullptr, nullptr, nullptr},
                            {"closed", GetClosed, nullptr, nullptr, nullptr},
                            {}};

PyMethodDef methods[] = {{"close", Close, METH_NOARGS, nullptr},
                         {"enableButton", Enable<TDM_ENABLE_BUTTON, 1000>, METH_VARARGS, nullptr},
                         {"enableRadioButton", Enable<TDM_ENABLE_RADIO_BUTTON, 2000>, METH_VARARGS, nullptr},
                         {}};

PyTypeObject taskDialogType = {PyVarObject_HEAD_INIT(nullptr, 0) "morvix.TaskDialog", sizeof(PyTaskDialog)};
}  // namespace

// Deleting an attribute arrives as a null value: the converters then leave their defaults
// (the empty text, 0.0, the first radio button, false), so deletion writes those.
bool PyRegister_TaskDialog(PyObject* module) {
  taskDialogType.tp_flags = Py_TPFLAGS_DEFAULT;
  taskDialogType.tp_dealloc = Dealloc;
  taskDialogType.tp_getset = attributes;
  taskDialogType.tp_methods = methods;
  if (PyType_Ready(&taskDialogType) < 0) return false;
  Py_INCREF(&taskDialogType);
  if (PyModule_AddObject(module, "TaskDialog", reinterpret_cast<PyObject*>(&taskDialogType)) < 0) {
    Py_DECREF(&taskDialogType);
    return false;
  }
  return true;
}

PyObject* CreateTaskDialog(const std::wstring& heading, const std::wstring& text, const std::wstring& details,
                           const std::wstring& footer, PyObject* callable, int radio, bool checkbox) {
  PyObject* object = PyType_GenericAlloc(&taskDialogType, 0);
  if (!object) return nullptr;
  PyTaskDialog* self = Self(object);
  self->content = new TaskDialogContent;
  self->content->heading = heading;
  self->content->text = text;
  self->content->details = details;
  self->content->footer = footer;
  self->content->callable = callable;
  self->value = 0.0;
  self->pending = 0;
  self->button = 0;
  self->radio = radio;
  self->closed = true;
  self->checkbox = checkbox;
  return object;
}

bool TaskDialogClosed(PyTaskDialog* self) {
  Guard guard(self->content->lock);
  return self->closed;
}
