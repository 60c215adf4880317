/*
 * Drives modal dialogs from a second thread while the thread that opened them is busy in their
 * message loops. A driver is built on the UI thread before the dialogs appear; its worker then
 * takes the steps in order, polling for each dialog and running the step's action on it. Finish
 * joins the worker and tells whether every dialog came and none was left over. The free functions
 * find windows and send input, mostly by posting, so the caller does not wait for the dialog to
 * react.
 */
#include "tests/support/dialog_driver.hpp"
#include "core/win32/window_text.hpp"
#include <commctrl.h>
#include <algorithm>
#include <cstdio>

namespace {
struct Search {
  const std::wstring* title;
  // Dialogs passed over even when their title matches.
  const std::vector<HWND>* handled;
  HWND found;
};

// Hidden dialogs don't count, so one that has been created but not yet shown is not acted on too
// early.
bool IsDialog(HWND window) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  return wcscmp(className, L"#32770") == 0 && IsWindowVisible(window);
}

// Returning FALSE ends the enumeration at the first match; an empty title accepts any dialog not
// yet handled.
BOOL CALLBACK FindDialog(HWND window, LPARAM parameter) {
  Search& search = *reinterpret_cast<Search*>(parameter);
  if (!IsDialog(window)) return TRUE;
  if (std::find(search.handled->begin(), search.handled->end(), window) != search.handled->end()) return TRUE;
  if (!search.title->empty() && GetWindowTextW(window) != *search.title) return TRUE;
  search.found = window;
  return FALSE;
}

BOOL CALLBACK CollectDialogs(HWND window, LPARAM parameter) {
  if (IsDialog(window)) reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(window);
  return TRUE;
}

std::vector<HWND> OpenDialogs(DWORD thread) {
  std::vector<HWND> dialogs;
  EnumThreadWindows(thread, CollectDialogs, reinterpret_cast<LPARAM>(&dialogs));
  return dialogs;
}

struct DescendantSearch {
  int id;
  const wchar_t* className;
  HWND found;
};

struct TextSearch {
  const std::wstring* text;
  HWND found;
};

// The text must match exactly, mnemonic marks included: "Yes" does not find a button labelled
// "&Yes".
BOOL CALLBACK FindChildWithText(HWND window, LPARAM parameter) {
  TextSearch& search = *reinterpret_cast<TextSearch*>(parameter);
  if (GetWindowTextW(window) != *search.text) return TRUE;
  search.found = window;
  return FALSE;
}

BOOL CALLBACK FindChild(HWND window, LPARAM parameter) {
  DescendantSearch& search = *reinterpret_cast<DescendantSearch*>(parameter);
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  if (GetDlgCtrlID(window) == search.id && (!search.className || _wcsicmp(className, search.className) == 0)) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}
}  // namespace

// Must run on the thread that will open the dialogs, as its id is what the worker searches by.
DialogDriver::DialogDriver(std::vector<Step> steps, DWORD waitMilliseconds)
    : steps_(std::move(steps)), waitMilliseconds_(waitMilliseconds), uiThread_(GetCurrentThreadId()) {
  thread_ = std::thread([this] { Run(); });
}

DialogDriver::~DialogDriver() { Finish(); }

// Once joined, the thread is no longer joinable, so the destructor may call this again after an
// explicit call. The join also makes reading ok_ here free of a race.
bool DialogDriver::Finish() {
  if (thread_.joinable()) thread_.join();
  return ok_;
}

void DialogDriver::Run() {
  std::vector<HWND> handled;
  for (const Step& step : steps_) {
    HWND dialog = nullptr;
    // Only the sleeps are counted: a wait of 50 looks at 0, 20 and 40, and a wait of 0 never
    // looks.
    for (DWORD waited = 0; !dialog && waited < waitMilliseconds_; waited += 20) {
      dialog = FindThreadDialog(uiThread_, step.title, handled);
      if (!dialog) Sleep(20);
    }
    if (!dialog) {
      // Said in the test's output, so that a failure names what was on the screen instead.
      std::wstring open;
      for (HWND other : OpenDialogs(uiThread_)) open += L" \"" + GetWindowTextW(other) + L"\"";
      fprintf(stderr, "dialog driver: no dialog \"%ls\" within %lu ms; open:%ls\n", step.title.c_str(),
              waitMilliseconds_, open.empty() ? L" none" : open.c_str());
      ok_ = false;
      break;
    }
    Sleep(50);  // let the dialog finish its start-up messages
    // A dialog still closing after its action can't be taken for the next step's, even under the
    // same title.
    handled.push_back(dialog);
    step.action(dialog);
  }
  // The last action closes its dialog; give it time, then cancel whatever is left.
  for (int i = 0; i < 150 && !OpenDialogs(uiThread_).empty(); ++i) Sleep(20);
  // Anything still open after about 3 seconds fails the run, even if it then closes. Cancelling
  // repeats for up to 100 rounds, since closing one dialog may reveal another.
  for (int round = 0; round < 100; ++round) {
    std::vector<HWND> left = OpenDialogs(uiThread_);
    if (left.empty()) return;
    ok_ = false;
    for (HWND dialog : left) {
      if (round == 0) fprintf(stderr, "dialog driver: closing \"%ls\", left open\n", GetWindowTextW(dialog).c_str());
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      PostMessageW(dialog, WM_CLOSE, 0, 0);
    }
    Sleep(100);
  }
}

HWND FindThreadDialog(DWORD thread, const std::wstring& title, const std::vector<HWND>& skip) {
  // Wine enumerates the windows of every thread, other programs' included, for thread 0 (the
  // thread of a window that is gone).
  if (!thread) return nullptr;
  Search search{&title, &skip, nullptr};
  EnumThreadWindows(thread, FindDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void Press(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The key-up's bits mark the key as previously down and now released, with a repeat count of 1.
void PostKey(HWND window, UINT key) {
  PostMessageW(window, WM_KEYDOWN, key, 1);
  PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

// Sent, not posted: each character has been handled when the call returns.
void TypeChars(HWND window, const std::wstring& text) {
  for (wchar_t c : text) SendMessageW(window, WM_CHAR, c, 1);
}

// Searches nested children too; a null className accepts any class.
HWND FindDescendant(HWND parent, int id, const wchar_t* className) {
  DescendantSearch search{id, className, nullptr};
  EnumChildWindows(parent, FindChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Looks before checking the time, so 0 milliseconds still gives one look.
bool WaitForDescendantText(HWND parent, const std::wstring& text, DWORD milliseconds) {
  for (DWORD waited = 0;; waited += 20) {
    TextSearch search{&text, nullptr};
    EnumChildWindows(parent, FindChildWithText, reinterpret_cast<LPARAM>(&search));
    if (search.found) return true;
    if (waited >= milliseconds) return false;
    Sleep(20);
  }
}

std::wstring TextOf(HWND window) { return GetWindowTextW(window); }

void ClickTaskButton(HWND dialog, int id) { PostMessageW(dialog, TDM_CLICK_BUTTON, id, 0); }
void ClickTaskRadio(HWND dialog, int id) { PostMessageW(dialog, TDM_CLICK_RADIO_BUTTON, id, 0); }
void ClickTaskCheckbox(HWND dialog, bool checked) { PostMessageW(dialog, TDM_CLICK_VERIFICATION, checked, 0); }

// GetFocus would only see the calling thread's focus, so the dialog's thread is asked; without a
// focused window the dialog itself gets the key.
void PostKeyToFocus(HWND dialog, UINT key) {
  GUITHREADINFO info = {sizeof(info)};
  GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
  PostKey(info.hwndFocus ? info.hwndFocus : dialog, key);
}

HWND DescendantWithText(HWND parent, const std::wstring& text) {
  TextSearch search{&text, nullptr};
  EnumChildWindows(parent, FindChildWithText, reinterpret_cast<LPARAM>(&search));
  return search.found;
}
