// The quick-jump box and its keys: Enter asks "quickJump", Tab "quickJumpAutocomplete".
#include "app/commands/quick_jump.hpp"
#include "app/host/shell_state.hpp"
#include "app/settings/translation.hpp"
#include "app/host/window_events.hpp"
#include "core/win32/window_text.hpp"
#include <commctrl.h>

namespace {
// Runs a small edit box in the main window that hands what is typed to the window events.
// ShowQuickJump makes the controls once, then places, empties and focuses the box at each call.
// From there QuickJumpEditProc takes over: Enter and Tab ask the events, Escape only leaves, and
// the loss of focus hides the box.
const int kQuickJumpEditId = 4;

// The box and its label, made at the first show; UI thread.
HWND quickJumpEdit = nullptr;
HWND quickJumpLabel = nullptr;

LRESULT CALLBACK QuickJumpEditProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
  if (message == WM_KILLFOCUS) {
    ShowWindow(box, SW_HIDE);
  } else if (message == WM_CHAR && (wParam == 13 || wParam == 27)) {
    if (wParam == 13 && windowEvents.quickJump(GetWindowTextW(box))) MessageBeep(MB_OK);
    // When the focus moves to the page, the box gets WM_KILLFOCUS and is hidden by the branch
    // above.
    if (shellState.currentPage) shellState.currentPage->FocusZone();
    // Returning without DefSubclassProc keeps the edit control from beeping at the key.
    return 1;
  } else if (message == WM_CHAR && wParam == 9) {
    std::wstring text = GetWindowTextW(box);
    DWORD start = 0, end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    int position = static_cast<int>(start < end ? start : end);
    TextResult value = windowEvents.quickJumpAutocomplete(text, position);
    if (value) {
      SetWindowTextW(box, value->c_str());
      // "ma" completed to "main" selects 2 to 4, so typing on replaces the proposed rest.
      SendMessageW(box, EM_SETSEL, CompletionSelectionStart(text, *value), value->size());
    } else {
      MessageBeep(MB_OK);
    }
    return 1;
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(box, QuickJumpEditProc, id);
  }
  return DefSubclassProc(box, message, wParam, lParam);
}
}  // namespace

int CompletionSelectionStart(const std::wstring& typed, const std::wstring& completed) {
  size_t n = 0;
  while (n < typed.size() && n < completed.size() && typed[n] == completed[n]) ++n;
  return static_cast<int>(n);
}

void ShowQuickJump() {
  if (windowEvents.quickJump.empty()) {
    MessageBeep(MB_OK);
    return;
  }
  HWND main = shellState.mainWindow;
  if (!quickJumpLabel)
    quickJumpLabel = CreateWindowExW(0, L"STATIC", (Translate("Quick jump") + L":").c_str(), WS_CHILD, 1, 1,
                                                1, 1, main, nullptr, shellState.hInstance, nullptr);
  if (!quickJumpEdit) {
    quickJumpEdit =
        CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 1, 1, 1, 1, main,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kQuickJumpEditId)), shellState.hInstance, nullptr);
    SetWindowSubclass(quickJumpEdit, QuickJumpEditProc, 0, 0);
  }
  RECT client;
  GetClientRect(main, &client);
  // Placed again at each show because the window may have been resized: a client area of 800 by
  // 600 puts the box at 675, 568, which leaves 5 pixels to the right and 2 below.
  MoveWindow(quickJumpEdit, client.right - 125, client.bottom - 32, 120, 30, TRUE);
  SetWindowTextW(quickJumpEdit, L"");
  ShowWindow(quickJumpEdit, SW_SHOW);
  SetFocus(quickJumpEdit);
}
