// The command and timer registries (ids to callbacks), the modeless windows the message loop
// serves, the F6 window ring and tab selection by offset.
#pragma once
#include "core/page/page.hpp"
#include <windows.h>
#include <functional>
#include <unordered_map>
#include <vector>

// A native callable and a counted script callable; either may be empty.
struct CallbackEntry {
  std::function<void()> native;
  PyObjectHolder script;
  // No native callable and no script callable (null, None or False).
  bool isFree() const;
  // The native callable when set, else the script callable.
  void operator()() const;
};

// Stores the entry under id (id >= 1, replacing what is there), or under the first free id
// from 3000 (id < 1). Ids handed out stop below 0xEFFF, the id every script separator outside a
// group carries, so they stay in what the dispatcher routes and a menu command can carry; with
// none free the result is 0 and nothing is stored.
int RegisterCommand(const CallbackEntry& entry, int id);
int RegisterCommandFunction(const std::function<void()>& action, int id);
CallbackEntry* FindCommand(int id);
bool RemoveCommand(int id);
// Counts the commands that id has had: it changes when the command is removed or its free id
// is handed to a new one, and stays while the command keeps its id (its action replaced), so
// a view made for an earlier command of the id can tell that it is gone.
unsigned CommandGeneration(int id);
// Runs the command's entry (a copy, so the callback may remove it); false when it has none.
bool RunCommand(int id);

unsigned AddTimer(const CallbackEntry& entry, int milliseconds, bool repeat);
unsigned AddTimerFunction(const std::function<void()>& action, int milliseconds, bool repeat);
void RemoveTimer(unsigned id);
// WM_TIMER: runs the entry under id; a one-shot timer is stopped and removed before its
// callback runs, so a callback that opens a modal box is not entered again.
void RunTimer(unsigned id);

void AddModelessWindow(HWND window);
void RemoveModelessWindow(HWND window);
const std::vector<HWND>& ModelessWindows();
void CycleWindows(int delta);
// The ring position after current (n = the main window) moved by delta among n + 1 places.
int CyclePosition(int current, int delta, int n);
bool SelectTabByOffset(int offset);
