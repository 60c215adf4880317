// The program's module-level state: one instance, built before WinMain and filled by start-up.
#pragma once
#include <windows.h>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class IniFile;
class Page;

struct ShellState {
  ShellState();
  ~ShellState();
  ShellState(const ShellState&) = delete;
  ShellState& operator=(const ShellState&) = delete;

  HINSTANCE hInstance = nullptr;
  HWND mainWindow = nullptr;
  HWND tabControl = nullptr;
  HWND statusBar = nullptr;
  HMENU menuBar = nullptr;
  HFONT appFont = nullptr;
  bool headless = false;
  std::list<std::wstring> consoleInputQueue;
  CRITICAL_SECTION consoleInputLock;  // initialised by start-up with consoleInputEvent
  HANDLE consoleInputEvent = nullptr;
  std::vector<std::shared_ptr<Page>> openPages;  // index = tab index
  std::shared_ptr<Page> currentPage;
};

extern ShellState shellState;
