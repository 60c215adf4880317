// A "/run=" script in the real program, and what it tells the test. The script gets a prelude:
// `w` and `window` are morvix.window; check(name, got, want) and raises_(name, call, error, text)
// note failures, which Failures() gives once the body has ended (an error the body raises is
// one); out(value) appends repr(value) as a line to the answers, attempt(f) appends f()'s repr
// or "ErrorType: text"; wait(name) waits (20 s at most) for the test's Signal(name); and
// timer(f, ms, repeat) runs f on the UI thread through the program's timers (and gives the id
// that untimer(id) takes; a repeating timer is removed before the script ends). In the body,
// DIR stands for the script's folder.
#pragma once
#include "tests/support/program_driver.hpp"
#include <string>
#include <vector>

class ScriptRun {
 public:
  explicit ScriptRun(const std::wstring& base);
  // Starts the program with args and the prelude and body as its "/run=" script (the last
  // argument); true when the window shows.
  bool Start(const std::string& body, const std::vector<std::wstring>& args = {L"/configfile=-"});
  // The failures the checks noted ("" when all passed) once the body has ended, or "timed out".
  std::string Failures(DWORD milliseconds = 30000) const;
  // A visible dialog of the program with that exact title (null after the timeout).
  HWND Dialog(const std::wstring& title, DWORD milliseconds = 15000) const;
  // Waits until the dialog window has gone; false after the timeout.
  bool Gone(HWND dialog, DWORD milliseconds = 10000) const;
  // The answers once there are count of them, or those there are after the timeout.
  std::vector<std::string> Answers(size_t count, DWORD milliseconds = 20000) const;
  // The answer of that number (from 1) once it is there.
  std::string Answer(size_t number, DWORD milliseconds = 20000) const;
  void Signal(const std::string& name) const;

  std::wstring dir;  // the script's folder (answers, signals, files of the test)
  std::string dir8;  // the same in UTF-8, for script texts
  ProgramCopy copy;
  MorviProgram program{copy};
};

// Python's repr of a text without quotes or non-ASCII characters in it.
std::string Repr(const std::wstring& text);
// body with every DIR replaced by dir in UTF-8.
std::string WithDir(std::string body, const std::wstring& dir);
