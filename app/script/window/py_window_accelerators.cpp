// The window object's shortcut methods: addAccelerator, RemoveAccelerator,
// findAcceleratorByID and findAcceleratorByKey.
#include "app/host/registries.hpp"
#include "app/host/host_context.hpp"
#include "app/host/shell_state.hpp"
#include "app/script/window/py_callables.hpp"
#include "app/script/menu_item/py_menu_item_native.hpp"
#include "app/script/window/py_window.hpp"
#include "app/settings/accelerators.hpp"
#include "app/settings/key_names.hpp"
#include "core/page/page.hpp"
#include "core/page/page_group.hpp"
#include "core/script/py_binding.hpp"
#include <memory>
#include <unordered_map>
#include <vector>

namespace {
// The commands addAccelerator made, each bound by one entry of one table: the main table (no
// group) or its group's. A command nothing can reach any more (its entry removed, or its
// group gone with its table) is released, so its callable goes and its id is free again.
// Owned by the UI thread.
struct BoundCommand {
  bool inGroup = false;
  std::weak_ptr<PageGroup> group;
  unsigned generation = 0;  // a command removed by other means leaves its id to others
};
std::unordered_map<int, BoundCommand>& boundCommands() {
  static std::unordered_map<int, BoundCommand> commands;
  return commands;
}

void ReleaseBoundCommand(int id) {
  auto it = boundCommands().find(id);
  if (it == boundCommands().end()) return;
  bool same = it->second.generation == CommandGeneration(id);
  boundCommands().erase(it);
  if (same) RemoveCommand(id);
}

// The commands of groups that have gone.
void ReleaseUnreachableCommands() {
  std::vector<int> gone;
  for (const auto& command : boundCommands())
    if (command.second.inGroup && command.second.group.expired()) gone.push_back(command.first);
  for (int id : gone) ReleaseBoundCommand(id);
}

// On the UI thread: the command id bound to the key, or 0.
int AddScriptAccelerator(const std::wstring& keyText, const std::function<void()>& action, bool specific,
                         const std::wstring& groupName) {
  int flags = 0, key = 0;
  KeyNameToCode(keyText, &flags, &key);
  if (key < 1) return 0;
  // A shortcut in a group that no page holds could never act.
  bool unheld = false;
  std::shared_ptr<PageGroup> group = ScriptGroup(groupName, specific, unheld);
  if (unheld) return 0;
  HACCEL* table = group ? &group->accelerators : appContext.accelTable;
  int bound = 0;
  if (group && FindAcceleratorEntry(table, bound, flags, key)) return bound;
  ReleaseUnreachableCommands();
  CallbackEntry entry;
  entry.native = action;
  int id = RegisterCommand(entry, 0);
  if (id == 0) return 0;  // no id is free
  boundCommands()[id] = BoundCommand{group != nullptr, group, CommandGeneration(id)};
  if (AddAcceleratorEntry(table, flags, key, id)) return id;
  ReleaseBoundCommand(id);  // a table that cannot grow: nothing would reach the command
  return 0;
}

bool RemoveScriptAccelerator(int id) {
  bool removed = RemoveAcceleratorEntry(appContext.accelTable, id);
  if (!removed && shellState.currentPage)
    for (auto& entry : shellState.currentPage->groups)
      if (entry.second && RemoveAcceleratorEntry(&entry.second->accelerators, id)) {
        removed = true;
        break;
      }
  if (removed) ReleaseBoundCommand(id);
  return removed;
}

bool ConvertAcceleratorAction(PyObject* object, std::function<void()>& action) {
  PyObject* callable = nullptr;
  if (!ConvertCallableOrNone(object, callable)) return false;
  // None is bound as it is: running it reports the error of calling None.
  action = PyFuncAction(callable ? callable : Py_None);
  return true;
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
  ConversionErrors errors;
  if (errors(ConvertOptional(group, groupName))(Convert(specific, pageSpecific))(ConvertAcceleratorAction(action, run))(
          Convert(key, keyText))
          .Raised())
    return nullptr;
  int id = 0;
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

PyObject* WindowFindAcceleratorByID(PyObject*, PyObject* args) {
  PyObject* object;
  int id = 0;
  if (!PyArg_ParseTuple(args, "O", &object) || !Convert(object, id)) return nullptr;
  std::wstring text;
  if (!RunOnUIThread([&] {
        int flags = 0, key = 0;
        if (id > 0 && FindAcceleratorEntry(appContext.accelTable, id, flags, key))
          text = KeyCodeToName(flags, key, false);
      }))
    return nullptr;
  return ToPyObject(text);
}

PyObject* WindowFindAcceleratorByKey(PyObject*, PyObject* args) {
  PyObject* object;
  std::wstring keyText;
  if (!PyArg_ParseTuple(args, "O", &object) || !Convert(object, keyText)) return nullptr;
  int id = 0;
  if (!RunOnUIThread([&] {
        int flags = 0, key = 0;
        KeyNameToCode(keyText, &flags, &key);
        if (key < 1 || !FindAcceleratorEntry(appContext.accelTable, id, flags, key)) id = 0;
      }))
    return nullptr;
  return PyLong_FromLong(id);
}
}  // namespace

std::vector<PyMethodDef> WindowAcceleratorMethods() {
  return {{"addAccelerator", WithKeywords(WindowAddAccelerator), METH_VARARGS | METH_KEYWORDS, nullptr},
          {"RemoveAccelerator", WindowRemoveAccelerator, METH_VARARGS, nullptr},
          {"findAcceleratorByID", WindowFindAcceleratorByID, METH_VARARGS, nullptr},
          {"findAcceleratorByKey", WindowFindAcceleratorByKey, METH_VARARGS, nullptr}};
}
