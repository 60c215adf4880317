// The library started for a benchmark: a hidden top-level window as main window and tab area.
#pragma once
#include "core/abi/app_context.hpp"
#include "core/win32/library.hpp"
#include <windows.h>

// Starts the library with a context of its own; the window pages' zones go into.
inline HWND StartLibraryForBench() {
  static AppContext context = {};
  context.version = APP_CONTEXT_VERSION;
  context.hInstance = GetModuleHandleW(nullptr);
  context.mainWindow = CreateWindowExW(0, L"STATIC", L"bench", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                                       context.hInstance, nullptr);
  context.tabControl = context.mainWindow;
  MorvixDLLInit(&context);
  return context.mainWindow;
}
