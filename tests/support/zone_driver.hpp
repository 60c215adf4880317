// A real page with its zone in a window of the test thread, and keys delivered to it the way
// the system does: the thread's keyboard state set with SetKeyboardState, the key messages
// through the thread's queue with TranslateMessage, so the zone sees real WM_KEYDOWN, WM_CHAR
// and WM_KEYUP with the modifiers held.
#pragma once
#include "core/page/page.hpp"
#include <windows.h>
#include <string>
#include <vector>

// Text with CR LF line ends from "\n", and markers: "|" the caret, or "[" and "]" the lower and
// upper end of the selection.
struct MarkedText {
  std::wstring text;
  int lower = 0;
  int upper = 0;
};
MarkedText ParseMarked(const std::wstring& marked);
std::wstring ShowMarked(const std::wstring& text, int lower, int upper);

class ZoneDriver {
 public:
  ZoneDriver();
  ~ZoneDriver();
  PagePtr page;
  HWND host = nullptr;
  void Load(const std::wstring& marked);
  std::wstring Marked();
  // Keys like "Enter", "Shift+Tab", "Ctrl+Shift+Down", "Alt+Left", "Ctrl+V"; "text:abc" types
  // the characters.
  void Press(const std::string& keys);
  void PressAll(const std::vector<std::string>& keys);
  // Undoes (or redoes) until the history has nothing more; the number of steps.
  int UndoAll();
  int RedoAll();
};

// Serialises tests that use the desktop's one clipboard across the parallel test programs.
class ClipboardLock {
 public:
  ClipboardLock();
  ~ClipboardLock();

 private:
  HANDLE mutex_;
};
