// The program's AppContext: handed to the library's start-up export and to every extension DLL.
#pragma once
#include "core/abi/app_context.hpp"
#include <string>

// Static: version, and windowClassName and accelTable, which point at this module's own variables
// (the program too reads its class name and main accelerator table through them). Everything else
// is written only through the functions below, on the UI thread; those for a value the shell
// state holds as well keep its copy in step. The library writes coreInstance itself.
extern AppContext appContext;

// The program's module and the UI thread (the calling one).
void SetHostInstance(HINSTANCE instance);
// The service pointers (translate to cycleWindows) and the two stores of services; start-up
// calls it before the library's start-up export.
void SetHostServices(const AppContext& services);
void SetHostSwitches(bool headless, bool nacked);
void SetHostMainWindow(HWND window);
void SetHostTabControl(HWND window);
void SetHostStatusBar(HWND window);
// The main window's class name (at most 31 characters are kept).
void SetHostWindowClassName(const std::wstring& name);
// The main accelerator table, loaded by start-up; the accelerator edits replace it in place
// through appContext.accelTable.
void SetHostAccelerators(HACCEL table);
// The font of the edit zones.
void SetAppFont(HFONT font);
