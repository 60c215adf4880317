// The registries: commands and timers by id, the modeless windows, the F6 ring and tab selection.
#include "app/host/registries.hpp"
#include "app/host/shell_state.hpp"
#include "core/script/py_callable.hpp"
#include "resources/app/command_ids.h"
#include <algorithm>
#include <commctrl.h>

namespace {
// A static inside a function is built at the first call, so the table is ready even for code that
// registers during static initialisation.
std::unordered_map<int, CallbackEntry>& commandTable() {
  static std::unordered_map<int, CallbackEntry> table;
  return table;
}

std::unordered_map<unsigned, CallbackEntry>& timerTable() {
  static std::unordered_map<unsigned, CallbackEntry> table;
  return table;
}

// The last id RegisterCommand hands out: 0xEFFF itself is the separators' id.
constexpr int kLastHandedOut = IDM_SCRIPT_LAST - 1;

// Every id from 3000 below this one holds a command that is not free, so the search for the
// first free id starts here (filling the ids one by one stays linear).
int firstMaybeFree = IDM_SCRIPT_FIRST;

std::unordered_map<int, unsigned>& generations() {
  static std::unordered_map<int, unsigned> table;
  return table;
}

// The modeless windows the message loop serves, in the order they came; UI thread.
std::vector<HWND> modelessWindows;

void MaybeFreed(int id) {
  if (id >= IDM_SCRIPT_FIRST && id < firstMaybeFree) firstMaybeFree = id;
}

template <typename Key>
bool Holds(const std::unordered_map<Key, CallbackEntry>& table, Key id) {
  auto it = table.find(id);
  return it != table.end() && !it->second.isFree();
}

void Store(CallbackEntry& slot, const CallbackEntry& entry) {
  slot.native = entry.native;
  slot.script = entry.script;  // the holder releases the old reference under the lock
}
}  // namespace

// A native function always counts as in use. A script entry is free when it holds nothing, None or
// False, but the last two are recognised only while the interpreter runs; after that, a held
// object counts as in use.
bool CallbackEntry::isFree() const {
  if (native) return false;
  _object* object = script.get();
  if (!object) return true;
  return Py_IsInitialized() && (object == Py_None || object == Py_False);
}

void CallbackEntry::operator()() const {
  if (native) {
    native();
    return;
  }
  _object* object = script.get();
  if (!object || !Py_IsInitialized() || object == Py_None || object == Py_False) return;
  // A copy keeps the callable alive should it replace or remove its own entry; errors are
  // printed and a SystemExit asks the main window to close.
  PyFunc<void()> action(object);
  action();
}

int RegisterCommand(const CallbackEntry& entry, int id) {
  if (id < 1) {
    id = firstMaybeFree;
    while (id <= kLastHandedOut && Holds(commandTable(), id)) id++;
    firstMaybeFree = id;
    if (id > kLastHandedOut) return 0;
    // A free entry left under the id belonged to another command.
    if (commandTable().count(id)) generations()[id]++;
  }
  CallbackEntry& slot = commandTable()[id];
  Store(slot, entry);
  if (slot.isFree()) MaybeFreed(id);
  return id;
}

int RegisterCommandFunction(const std::function<void()>& action, int id) {
  CallbackEntry entry;
  entry.native = action;
  return RegisterCommand(entry, id);
}

// The pointer leads into the table and is good until that entry is erased; adding others does not
// move it.
CallbackEntry* FindCommand(int id) {
  auto it = commandTable().find(id);
  return it == commandTable().end() ? nullptr : &it->second;
}

bool RemoveCommand(int id) {
  if (commandTable().erase(id) == 0) return false;
  generations()[id]++;
  MaybeFreed(id);
  return true;
}

unsigned CommandGeneration(int id) {
  auto it = generations().find(id);
  return it == generations().end() ? 0 : it->second;
}

bool RunCommand(int id) {
  CallbackEntry* entry = FindCommand(id);
  if (!entry) return false;
  CallbackEntry copy = *entry;  // the callback may remove or replace its own entry
  copy();
  return true;
}

unsigned AddTimer(const CallbackEntry& entry, int milliseconds, bool repeat) {
  // Repeating timers get ids 1 to 0x7FFF and single ones 0x8001 to 0xFFFF, since the loop
  // increments before it tests. Bit 0x8000 is how RunTimer later tells the kinds apart.
  unsigned id = repeat ? 0 : 0x8000;
  unsigned last = repeat ? 0x7FFF : 0xFFFF;
  do id++;
  while (id <= last && Holds(timerTable(), id));
  if (id > last) return 0;  // every id of the kind is in use
  Store(timerTable()[id], entry);
  SetTimer(shellState.mainWindow, id, milliseconds < 0 ? 0 : milliseconds, nullptr);
  return id;
}

unsigned AddTimerFunction(const std::function<void()>& action, int milliseconds, bool repeat) {
  CallbackEntry entry;
  entry.native = action;
  return AddTimer(entry, milliseconds, repeat);
}

void RemoveTimer(unsigned id) {
  KillTimer(shellState.mainWindow, id);
  timerTable().erase(id);
}

void RunTimer(unsigned id) {
  auto it = timerTable().find(id);
  // KillTimer does not take back a WM_TIMER that is already queued, so an id without an entry can
  // arrive and is ignored.
  if (it == timerTable().end()) return;
  CallbackEntry copy = it->second;
  // A single timer is removed before its call: should the callback run a message loop, the timer
  // cannot fire again meanwhile.
  if (id & 0x8000) RemoveTimer(id);
  copy();
}

void AddModelessWindow(HWND window) { modelessWindows.push_back(window); }

void RemoveModelessWindow(HWND window) {
  auto& list = modelessWindows;
  auto it = std::find(list.begin(), list.end(), window);
  if (it != list.end()) list.erase(it);
}

const std::vector<HWND>& ModelessWindows() { return modelessWindows; }

// The n modeless windows take places 0 to n - 1 and the main window place n. With n = 2, going on
// from 2 gives 3 % 3 = 0, and going back from 0 gives -1, which becomes 2; the correction is
// needed because % keeps the sign in C++.
int CyclePosition(int current, int delta, int n) {
  int places = n + 1;
  int position = (current + delta) % places;
  return position < 0 ? position + places : position;
}

void CycleWindows(int delta) {
  const auto& list = modelessWindows;
  if (list.empty()) {
    SetForegroundWindow(shellState.mainWindow);
    return;
  }
  int n = static_cast<int>(list.size());
  HWND front = GetForegroundWindow();
  auto it = std::find(list.begin(), list.end(), front);
  int current = it == list.end() ? n : static_cast<int>(it - list.begin());
  int next = CyclePosition(current, delta, n);
  SetForegroundWindow(next == n ? shellState.mainWindow : list[next]);
}

bool SelectTabByOffset(int offset) {
  int count = static_cast<int>(shellState.openPages.size());
  if (count == 0) return false;
  int current = static_cast<int>(SendMessageW(shellState.tabControl, TCM_GETCURSEL, 0, 0));
  // Adding count before the second % keeps the result in range for negative offsets: with 3 tabs,
  // going back from 0 gives (-1 + 3) % 3 = 2.
  int next = ((current + offset) % count + count) % count;
  // With a single tab the step leads back to itself, and false reports that nothing changed.
  if (next == current) return false;
  SendMessageW(shellState.tabControl, TCM_SETCURFOCUS, next, 0);
  return true;
}
