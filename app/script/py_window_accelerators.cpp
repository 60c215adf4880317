// The window object's shortcut methods: addAccelerator, RemoveAccelerator,
// findAcceleratorByID and findAcceleratorByKey.
#include "app/host/registries.hpp"
#include "app/host/shell_state.hpp"
#include "app/script/py_callables.hpp"
#include "app/script/py_menu_item_native.hpp"
#include "app/script/py_window.hpp"
#include "app/settings/accelerators.hpp"
#include "app/settings/key_names.hpp"
#include "core/page/page.hpp"
#include "core/page/page_group.hpp"
#include "core/script/py_binding.hpp"

namespace {
// On the UI thread: the command id bound to the key, or 0.
int AddScriptAccelerator(const std::wstring& keyText, const std::function<void()>& action, bool specific,
                         const std::wstring& groupName) {
  // Every failure here ends in 0, which the script receives as the id: a name that gives no key
  // code, a group that no page holds, or a table that does not take the entry.
  int flags = 0, key = 0;
  KeyNameToCode(keyText, &flags, &key);
  if (key < 1) return 0;
  // A shortcut in a group that no page holds could never act.
  bool unheld = false;
  std::shared_ptr<PageGroup> group = ScriptGroup(groupName, specific, unheld);
  if (unheld) return 0;
  // The helpers get the address of the handle, so the table they change stays the one the group or
  // the shell holds.
  HACCEL* table = group ? &group->accelerators : &shellState.accelTable;
  int bound = 0;
  // Within a group a key that is already bound keeps its first action, and the script gets the
  // existing id. This comes before RegisterCommand, so no second command is made for it. The
  // shell's own table is not searched first.
  if (group && FindAcceleratorEntry(table, bound, flags, key)) return bound;
  CallbackEntry entry;
  entry.native = action;
  int id = RegisterCommand(entry, 0);
  return AddAcceleratorEntry(table, flags, key, id) ? id : 0;
}

// The shell's table goes first, then the groups of the current page. An id in a group of another
// page is not found and gives false. The search stops at the first table that held the id.
bool RemoveScriptAccelerator(int id) {
  if (RemoveAcceleratorEntry(&shellState.accelTable, id)) return true;
  if (!shellState.currentPage) return false;
  for (auto& entry : shellState.currentPage->groups)
    if (entry.second && RemoveAcceleratorEntry(&entry.second->accelerators, id)) return true;
  return false;
}

// Wraps the script's object as an action that can be stored with a command. On false, action is
// left untouched and the caller must not bind it.
bool ConvertAcceleratorAction(PyObject* object, std::function<void()>& action) {
  bool ok = true;
  PyObject* callable = toCallable(object, &ok);
  // None is bound as it is: running it reports the error of calling None.
  if (ok) action = PyFuncAction(callable ? callable : Py_None);
  return ok;
}

PyObject* WindowAddAccelerator(PyObject*, PyObject* args, PyObject* keywords) {
  static const char* names[] = {"key", "action", "specific", "group", nullptr};
  PyObject *key, *action, *specific = nullptr, *group = nullptr;
  if (!PyArg_ParseTupleAndKeywords(args, keywords, "OO|OO", const_cast<char**>(names), &key, &action, &specific,
                                   &group))
    return nullptr;
  std::wstring keyText, groupName;
  bool pageSpecific = false;
  std::function<void()> run;
  // Unlike the && chains of the other methods, all four conversions run even after one has failed.
  // Raised is asked once, before anything reaches the UI thread.
  ConversionErrors errors;
  errors(ConvertOptional(group, groupName));
  errors(Convert(specific, pageSpecific));
  errors(ConvertAcceleratorAction(action, run));
  errors(Convert(key, keyText));
  if (errors.Raised()) return nullptr;
  int id = 0;
  // The lambda works on this function's locals by reference. When the call cannot run, null passes
  // on the error it left, so a returned 0 means only that nothing was bound.
  if (!RunOnUIThread([&] { id = AddScriptAccelerator(keyText, run, pageSpecific, groupName); })) return nullptr;
  return PyLong_FromLong(id);
}

PyObject* WindowRemoveAccelerator(PyObject*, PyObject* args) {
  PyObject* object;
  int id = 0;
  if (!PyArg_ParseTuple(args, "O", &object) || !Convert(object, id)) return nullptr;
  bool removed = false;
  if (!RunOnUIThread([&] { removed = RemoveScriptAccelerator(id); })) return nullptr;
  return PyBool_FromLong(removed ? 1 : 0);
}

// Looks in the shell's table alone, so shortcuts kept in a page group are not reported. An unknown
// id, zero or a negative one gives the empty text, not an error.
PyObject* WindowFindAcceleratorByID(PyObject*, PyObject* args) {
  PyObject* object;
  int id = 0;
  if (!PyArg_ParseTuple(args, "O", &object) || !Convert(object, id)) return nullptr;
  std::wstring text;
  if (!RunOnUIThread([&] {
        int flags = 0, key = 0;
        if (id > 0 && FindAcceleratorEntry(&shellState.accelTable, id, flags, key))
          text = KeyCodeToName(flags, key, false);
      }))
    return nullptr;
  return toPyObject(text);
}

// The reverse lookup, again in the shell's table alone. The same FindAcceleratorEntry serves both
// ways: here the id starts at 0 and the key is filled in, there the key starts at 0 and the id is
// given.
PyObject* WindowFindAcceleratorByKey(PyObject*, PyObject* args) {
  PyObject* object;
  std::wstring keyText;
  if (!PyArg_ParseTuple(args, "O", &object) || !Convert(object, keyText)) return nullptr;
  int id = 0;
  if (!RunOnUIThread([&] {
        int flags = 0, key = 0;
        KeyNameToCode(keyText, &flags, &key);
        // Resets id on a miss, so the script gets 0 whatever the lookup left in it.
        if (key < 1 || !FindAcceleratorEntry(&shellState.accelTable, id, flags, key)) id = 0;
      }))
    return nullptr;
  return PyLong_FromLong(id);
}
}  // namespace

std::vector<PyMethodDef> WindowAcceleratorMethods() {
  return {{"addAccelerator", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(WindowAddAccelerator)),
           METH_VARARGS | METH_KEYWORDS, nullptr},
          {"RemoveAccelerator", WindowRemoveAccelerator, METH_VARARGS, nullptr},
          {"findAcceleratorByID", WindowFindAcceleratorByID, METH_VARARGS, nullptr},
          {"findAcceleratorByKey", WindowFindAcceleratorByKey, METH_VARARGS, nullptr}};
}
