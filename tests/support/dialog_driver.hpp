// Drives modal dialogs of the test thread from a helper thread: for each step it waits (with a
// timeout) for a visible dialog of that title, acts on it, and at the end closes whatever is
// still open, so that no test hangs on a dialog. Actions must not use gtest assertions (gtest
// is not thread-safe here): they store what they see for the test to check afterwards.
#pragma once
#include <windows.h>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class DialogDriver {
 public:
  struct Step {
    std::wstring title;  // exact window title; "" takes any dialog not handled yet
    std::function<void(HWND dialog)> action;
  };

  explicit DialogDriver(std::vector<Step> steps, DWORD waitMilliseconds = 15000);
  ~DialogDriver();

  // Waits for the helper thread; true when every step found its dialog and nothing had to be
  // closed by force afterwards.
  bool Finish();

 private:
  void Run();

  std::vector<Step> steps_;
  DWORD waitMilliseconds_;
  DWORD uiThread_;
  std::atomic<bool> ok_{true};
  std::thread thread_;
};

// A visible dialog of the thread with that exact title ("" any) that is not in skip, or null.
// Only the thread's own: a dialog of the same title in another test program is never it.
HWND FindThreadDialog(DWORD thread, const std::wstring& title, const std::vector<HWND>& skip = {});

// Helpers for actions (they post or send to the dialog's thread).
void Press(HWND dialog, int id);                        // the button's click notification
void PostKey(HWND window, UINT key);                    // a key press through the dialog's loop
void TypeChars(HWND window, const std::wstring& text);  // WM_CHAR for each character, sent
HWND FindDescendant(HWND parent, int id, const wchar_t* className);
// Waits (up to milliseconds) until a descendant of parent shows text; false when none did.
bool WaitForDescendantText(HWND parent, const std::wstring& text, DWORD milliseconds = 10000);
std::wstring TextOf(HWND window);
// Task dialogs: a click of a button, radio button or the check box as the dialog's own
// messages make it (so it reaches the notifications like the user's), and a key press where
// the user's keys go.
void ClickTaskButton(HWND dialog, int id);
void ClickTaskRadio(HWND dialog, int id);
void ClickTaskCheckbox(HWND dialog, bool checked);
void PostKeyToFocus(HWND dialog, UINT key);
// A descendant whose text is text (null if none).
HWND DescendantWithText(HWND parent, const std::wstring& text);
