// A test DLL that scripts in the real editor load with ctypes: it connects a script callable to
// an event of the current page, as the page's own script object will do, runs script callables
// from the program's timers on the UI thread, and fills and frees the program's command ids.
#include "core/page/page.hpp"
#include "core/page/zone.hpp"
#include "core/win32/library.hpp"
#include "core/win32/ui_call.hpp"
#include <commctrl.h>

namespace {
BOOL CALLBACK FindOwnMainWindow(HWND window, LPARAM found) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId() || !GetMenu(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

BOOL CALLBACK FindVisibleZone(HWND child, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(child, name, 16);
  if (lstrcmpiW(name, L"EDIT") != 0 || !IsWindowVisible(child)) return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}
}  // namespace

// The connection id, or 0 when there is no current page or the event does not connect.
extern "C" __declspec(dllexport) int TestAddCurrentPageEvent(const char* name, PyGenericFunc callable) {
  HWND window = nullptr, zone = nullptr;
  EnumWindows(FindOwnMainWindow, reinterpret_cast<LPARAM>(&window));
  HWND tabs = window ? FindWindowExW(window, nullptr, WC_TABCONTROLW, nullptr) : nullptr;
  if (tabs) EnumChildWindows(tabs, FindVisibleZone, reinterpret_cast<LPARAM>(&zone));
  Page* page = PageOfZone(zone);
  return page ? page->AddEvent(name, callable) : 0;
}

namespace {
AppContext* programContext = nullptr;
int KeepContext(AppContext* context) {
  programContext = context;
  return 1;
}
}  // namespace

// Runs callable under the interpreter lock on the UI thread through the program's own timers,
// every milliseconds or once; the timer id, 0 when none was added. The callable is kept for
// the life of the process.
extern "C" __declspec(dllexport) unsigned TestAddScriptTimer(PyGenericFunc callable, int milliseconds, int repeat) {
  if (!programContext) CallMorvixDLLInit(KeepContext);
  if (!programContext || !programContext->addTimer) return 0;
  PyObjectHolder kept(callable);
  unsigned id = 0;
  std::function<void()> add = [&] {
    id = programContext->addTimer(
        [kept] {
          PyGILState_STATE gil = PyGILState_Ensure();
          PyObject* result = PyObject_CallObject(kept.get(), nullptr);
          if (!result) PyErr_Print();
          Py_XDECREF(result);
          PyGILState_Release(gil);
        },
        milliseconds, repeat != 0);
  };
  SendUICall(programContext->mainWindow, add);
  return id;
}

// Removes a timer of TestAddScriptTimer, so that no callable runs while the program ends.
extern "C" __declspec(dllexport) void TestRemoveScriptTimer(unsigned id) {
  if (!programContext || !programContext->removeTimer) return;
  std::function<void()> remove = [id] { programContext->removeTimer(id); };
  SendUICall(programContext->mainWindow, remove);
}

// Registers commands that run nothing until the program hands out no more ids (70000 tries at
// most); the highest id handed out, or -1 when one lay outside 3000-61439.
extern "C" __declspec(dllexport) int TestFillCommands() {
  if (!programContext) CallMorvixDLLInit(KeepContext);
  if (!programContext || !programContext->registerCommand) return 0;
  int highest = 0;
  std::function<void()> fill = [&] {
    for (int i = 0; i < 70000; ++i) {
      int id = programContext->registerCommand([] {}, 0);
      if (id == 0) return;
      if (id < 3000 || id > 61439) {
        highest = -1;
        return;
      }
      if (id > highest) highest = id;
    }
  };
  SendUICall(programContext->mainWindow, fill);
  return highest;
}

// Removes the command of that id on the UI thread; 1 when there was one.
extern "C" __declspec(dllexport) int TestRemoveCommand(int id) {
  if (!programContext || !programContext->removeCommand) return 0;
  bool removed = false;
  std::function<void()> remove = [&] { removed = programContext->removeCommand(id); };
  SendUICall(programContext->mainWindow, remove);
  return removed ? 1 : 0;
}
