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
  HMENU formatMenu = nullptr;
  HMENU encodingMenu = nullptr;
  HMENU lineEndingMenu = nullptr;
  HMENU indentationMenu = nullptr;
  HMENU tabWidthMenu = nullptr;
  HMENU recentFilesMenu = nullptr;
  HACCEL accelTable = nullptr;
  HACCEL globalAccelTable = nullptr;
  HFONT appFont = nullptr;
  bool headless = false;
  bool firstInstance = false;
  wchar_t windowClassName[32] = {};
  std::wstring appFullPath, appDir, appName, configFile, localeName;
  // The configuration and translation stores; start-up creates them.
  IniFile* config = nullptr;
  IniFile* translations = nullptr;
  std::vector<std::wstring> commandLineArgs;
  std::vector<int> encodingList;
  std::list<std::wstring> recentFiles;
  std::vector<std::shared_ptr<Page>> openPages;  // index = tab index
  std::shared_ptr<Page> currentPage;
  // Page types by name; the "text" type is registered together with the page class.
  std::map<std::string, std::function<Page*()>> pageFactories;
  int untitledCount = 0;
  std::vector<HWND> modelessWindows;
  bool inAppActivated = false;  // re-entry guard of the activation handler
  HWND quickJumpEdit = nullptr;
  HWND quickJumpLabel = nullptr;
};

extern ShellState shellState;
