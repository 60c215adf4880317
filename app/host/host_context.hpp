// The program's AppContext: handed to the library's start-up export and to every extension DLL.
#pragma once
#include "core/abi/app_context.hpp"

// Static: version, windowClassName and accelTable (pointing into the shell state). Everything
// else is written only through the functions below, on the UI thread, each of which also keeps
// the shell state's copy of the same value; the library writes coreInstance itself.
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
// The font of the edit zones.
void SetAppFont(HFONT font);
