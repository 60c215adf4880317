// Starts the real Morvi++.exe for a test and ends it whatever the test does. Each test runs
// its own copy of the program under a name of its own, so its window class (and so instance
// hand-over) is private to the test even when tests run in parallel.
#pragma once
#include <windows.h>
#include <map>
#include <string>
#include <vector>

class ProgramCopy {
 public:
  // Copies the program into a fresh folder as name + ".exe".
  explicit ProgramCopy(const std::wstring& name);
  std::wstring dir, exe, name;
  std::wstring className() const { return L"TLMorvi01_" + name; }
};

class RunningProgram {
 public:
  // standardInput: a file whose bytes become the program's standard input (else NUL).
  RunningProgram(const ProgramCopy& copy, const std::vector<std::wstring>& args,
                 const std::wstring& standardInput = std::wstring());
  ~RunningProgram();  // terminates the process when it still runs
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool started() const { return process != nullptr; }
  // The main window once it shows at least one tab; null after the timeout.
  HWND waitForWindow(DWORD timeoutMs = 20000);
  // The exit code, or STILL_ACTIVE when the process did not end within the time.
  DWORD waitForExit(DWORD timeoutMs = 20000);
  // Asks the window to close (as the close box does) and waits for the exit code.
  DWORD close(DWORD timeoutMs = 20000);

  HANDLE process = nullptr;
  DWORD processId = 0;
  HWND window = nullptr;
  const ProgramCopy& copy;
};

// Loads the test extension into the program and runs its export as a thread there with a
// copy of argument; the thread's exit code, or 0 when it could not run.
DWORD RunInProgram(const RunningProgram& program, const char* exportName, const std::wstring& argument);
// The labels of the program's menus by position ("0.6.0" = item 0 of submenu 6 of menu 0).
std::map<std::wstring, std::wstring> ProgramMenuLabels(const RunningProgram& program);

std::wstring WindowText(HWND window);
int TabCount(HWND mainWindow);
// The visible edit zone of the current page.
HWND CurrentZone(HWND mainWindow);
// Caret line and column (0-based) of an edit control, asked across processes.
void CaretLineColumn(HWND zone, int& line, int& column);
std::wstring Quote(const std::wstring& arg);
