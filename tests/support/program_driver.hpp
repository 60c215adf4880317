// Drives the real Morvi++.exe from a test: starts a private copy of it, finds its main window,
// sends real keys with SendInput, fills its dialogs, reads its state through window messages
// and runs code of the test extension inside it. Every wait has a timeout, every message to
// the program goes through SendBounded, and the destructor ends the process if it is left.
#pragma once
#include <windows.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Polls condition every 20 ms until it holds or milliseconds have passed.
bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds = 10000);

// The program copied into a fresh folder as name + ".exe", with python34.zip and lib/ beside
// it: its window class (and so instance hand-over) and its name-based files are private to
// the test even when tests run in parallel.
class ProgramCopy {
 public:
  explicit ProgramCopy(const std::wstring& base);
  std::wstring dir, exe, name;
  std::wstring className() const { return L"TLMorvi01_" + name; }
};

class MorviProgram {
 public:
  explicit MorviProgram(const ProgramCopy& copy) : copy_(copy) {}
  ~MorviProgram();  // cancels its dialogs and terminates the process when it still runs
  MorviProgram(const MorviProgram&) = delete;
  MorviProgram& operator=(const MorviProgram&) = delete;

  // Starts the copy with the arguments, its folder as current folder, and standard handles on
  // NUL (so no standard-input page) or standard input read from the file standardInput, and
  // standard output on standardOutput (an inheritable handle) when one is given.
  bool Launch(const std::vector<std::wstring>& args, const std::wstring& standardInput = std::wstring(),
              HANDLE standardOutput = nullptr);
  // The main window once it is shown with a visible edit zone; null after the timeout or
  // when the process ended.
  HWND WaitForWindow(DWORD milliseconds = 20000);
  // Launch and WaitForWindow: true when the main window is shown.
  bool Start(const std::vector<std::wstring>& args, const std::wstring& standardInput = std::wstring());
  // The exit code, or STILL_ACTIVE when the process did not end within the time.
  DWORD WaitForExit(DWORD milliseconds = 20000) const;
  // Asks the window to close (as the close box does) and waits for the process to end; its
  // exit code, or -1 when it did not end in time (it is then killed).
  int Close(DWORD milliseconds = 20000);
  bool Running() const;

  const ProgramCopy& copy() const { return copy_; }
  HANDLE process() const { return process_.hProcess; }
  DWORD processId() const { return process_.dwProcessId; }
  HWND window() const { return window_; }
  HWND tabs() const;
  // The visible edit zone of the current page.
  HWND zone() const;
  std::wstring Title() const;
  // The status line: the main window's child with the status line's id.
  HWND statusLine() const;
  // The status line's text as a screen reader reads it (SB_GETTEXTW, into memory of the program).
  std::wstring StatusText() const;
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
  // The same with window (a dialog of the program) in front instead of the main window.
  void KeyIn(HWND window, WORD key, std::vector<WORD> modifiers = {}) const;
  // Text typed into the zone as characters.
  void Type(const std::wstring& text) const;

  // A visible dialog of the program with that exact title, within the timeout; null if none.
  HWND WaitForDialog(const std::wstring& title, DWORD milliseconds = 10000) const;
  // Every visible top-level window of the program of class "#32770".
  std::vector<HWND> Dialogs() const;

 private:
  const ProgramCopy& copy_;
  PROCESS_INFORMATION process_ = {};
  HWND window_ = nullptr;
  mutable void* statusBuffer_ = nullptr;  // in the program, made once while it is idle
};

// Loads the test extension into the program and runs its export as a thread there with a
// copy of argument; the thread's exit code, or 0 when it could not run.
DWORD RunInProgram(const MorviProgram& program, const char* exportName, const std::wstring& argument);
// The labels of the program's menus by position ("0.6.0" = item 0 of submenu 6 of menu 0).
std::map<std::wstring, std::wstring> ProgramMenuLabels(const MorviProgram& program);

// Real keys sent by SendInput to whichever window is in front: one key with modifiers, and
// text typed as characters.
void PressKey(WORD key, const std::vector<WORD>& modifiers = {});
void TypeKeys(const std::wstring& text);
// The control that has the focus in the thread that owns window.
HWND FocusOf(HWND window);

// The text of a window of the program (any length), asked across processes.
std::wstring WindowText(HWND window);
// Caret line and column (0-based) of an edit control, asked across processes.
void CaretLineColumn(HWND zone, int& line, int& column);

// Dialog helpers that work across processes.
void SetItemText(HWND dialog, int id, const std::wstring& text);
void SetCheck(HWND dialog, int id, bool checked);
void Click(HWND dialog, int id);
std::wstring ItemText(HWND dialog, int id);
// The text of the dialog's default push button, as a screen reader announces it; "" if none.
std::wstring DefaultButtonText(HWND dialog);
// The class name of a window.
std::wstring ClassName(HWND window);
