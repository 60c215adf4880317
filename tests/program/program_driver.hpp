// Drives the real Morvi++.exe from a test: starts it with its own configuration file, finds its
// main window, sends real keys with SendInput, fills its dialogs, and reads its state through
// window messages. Every wait has a timeout; the destructor ends the process if it is left.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

// Polls condition every 20 ms until it holds or milliseconds have passed.
bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds = 10000);

class MorviProgram {
 public:
  MorviProgram() {}
  ~MorviProgram();
  MorviProgram(const MorviProgram&) = delete;
  MorviProgram& operator=(const MorviProgram&) = delete;

  // Starts the program with /configfile=configPath and the further arguments; true when its
  // main window is shown.
  bool Start(const std::wstring& configPath, const std::vector<std::wstring>& args);
  // Asks the window to close (WM_CLOSE) and waits for the process to end; its exit code, or
  // -1 when it did not end in time (it is then killed).
  int Close(DWORD milliseconds = 15000);
  bool Running() const;

  HWND window() const { return window_; }
  HWND tabs() const;
  // The visible edit zone of the current page.
  HWND zone() const;
  std::wstring Title() const;
  std::wstring ZoneText() const;
  // Selection of the zone (offsets below 65536).
  std::pair<int, int> Selection() const;
  int TabCount() const;
  int CurrentTab() const;

  // A menu command (as a click on the item would send it).
  void Command(int id) const;
  // A key with modifiers (VK_CONTROL, VK_SHIFT, VK_MENU) pressed and released by SendInput,
  // with the main window in front.
  void Key(WORD key, std::vector<WORD> modifiers = {}) const;
  // Text typed into the zone as characters.
  void Type(const std::wstring& text) const;

  // A visible dialog of the program with that exact title, within the timeout; null if none.
  HWND WaitForDialog(const std::wstring& title, DWORD milliseconds = 10000) const;
  // Every visible top-level window of the program of class "#32770".
  std::vector<HWND> Dialogs() const;

 private:
  PROCESS_INFORMATION process_ = {};
  HWND window_ = nullptr;
};

// Dialog helpers that work across processes.
void SetItemText(HWND dialog, int id, const std::wstring& text);
void SetCheck(HWND dialog, int id, bool checked);
void Click(HWND dialog, int id);
std::wstring ItemText(HWND dialog, int id);
