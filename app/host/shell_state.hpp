// What the program's modules share of its one main window, in one record: each field is written
// by the one module named beside it. Everything else lives with the module that owns it, behind
// functions (the menus' states in pages/page_menus, the recent files in settings/recent_files,
// the paths in host/launch, ...). UI thread, unless a field says otherwise.
#pragma once
#include <windows.h>
#include <memory>
#include <vector>

class Page;

struct ShellState {
  ShellState();
  ~ShellState();
  ShellState(const ShellState&) = delete;
  ShellState& operator=(const ShellState&) = delete;

  // Written by host/host_context, together with appContext's copy. The window handles and
  // headless are set before the script thread starts, which reads them without a lock.
  HINSTANCE hInstance = nullptr;
  HWND mainWindow = nullptr;
  HWND tabControl = nullptr;
  HWND statusBar = nullptr;
  HFONT appFont = nullptr;  // the edit zones' font, which settings/font_file chooses
  bool headless = false;    // no window is shown

  // Written by shell/startup, once the main window has its menus.
  HMENU menuBar = nullptr;

  // Written by pages/pages: the pages in the tabs (index = tab index) and the one shown.
  std::vector<std::shared_ptr<Page>> openPages;
  std::shared_ptr<Page> currentPage;
};

extern ShellState shellState;
