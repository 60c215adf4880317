// The main window procedure: tabs, commands, timers, drops, activation and the other instances' requests.
#include "app/shell/main_window.hpp"
#include "app/shell/window_activation.hpp"
#include "app/shell/window_close.hpp"
#include "app/host/instance_handover.hpp"
#include "app/pages/dropped_files.hpp"
#include "app/commands/commands.hpp"
#include "app/settings/config.hpp"
#include "app/settings/font_file.hpp"
#include "app/pages/pages.hpp"
#include "app/host/registries.hpp"
#include "app/host/window_events.hpp"
#include "app/host/shell_state.hpp"
#include "core/win32/clipboard.hpp"
#include "core/files/io.hpp"
#include "core/win32/ui_call.hpp"
#include "resources/app/command_ids.h"
#include <commctrl.h>
#include <shellapi.h>
#include <cstring>

namespace {
// The window moved to a screen of another scale (sent to per-monitor aware programs only).
constexpr UINT kDpiChanged = 0x02E0;

void OnDpiChanged(WPARAM wParam, LPARAM lParam) {
  const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
  if (suggested)
    SetWindowPos(shellState.mainWindow, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
  ScaleAppFont(HIWORD(wParam));
}

LRESULT ReceiveOpenFileRequest(const COPYDATASTRUCT* data) {
  std::wstring path;
  int line = 0, column = 0;
  if (!data || !DecodeOpenFileRequest(data->lpData, data->cbData, path, line, column)) return 0;
  File::normalizePath(path);
  if (PagePtr page = FindOpenPage(path)) {
    ShowOpenPage(page, line, column);
    return 1;
  }
  // Its page is on the way here (a handler of that opening asks for it again).
  if (IsFileBeingOpened(path)) return 1;
  if (GetConfigInt("instanceMode", 0) != 1) return 0;
  // The path carries no suffix of its own: the request's line and column are placed here.
  PagePtr page = OpenFileAsPage(path, 0);
  if (page && line > 0 && column > 0) page->SetCurrentPositionLC(line - 1, column - 1);
  return 1;
}

LRESULT OnNotify(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header->hwndFrom != shellState.tabControl) return DefWindowProcW(window, message, wParam, lParam);
  if (header->code == TCN_SELCHANGING) {
    if (!DeactivatePage(shellState.currentPage)) {
      // Wine moves the selection even after a veto: put the tab back once it has.
      PostMessageW(window, WM_RESTORE_TAB, 0, 0);
      return 1;
    }
    // The selection has not moved yet, so this is the tab being left; its highlight goes off here
    // and the new tab's comes on after the change.
    int selected = static_cast<int>(SendMessageW(shellState.tabControl, TCM_GETCURSEL, 0, 0));
    SendMessageW(shellState.tabControl, TCM_HIGHLIGHTITEM, selected, FALSE);
  } else if (header->code == TCN_SELCHANGE) {
    int index = static_cast<int>(SendMessageW(shellState.tabControl, TCM_GETCURSEL, 0, 0));
    // The index is -1 when no tab is selected.
    if (index >= 0 && index < static_cast<int>(shellState.openPages.size())) {
      ActivatePage(shellState.openPages[index]);
      SendMessageW(shellState.tabControl, TCM_HIGHLIGHTITEM, index, TRUE);
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
}  // namespace

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY: PostQuitMessage(0); break;
    case WM_SIZE: LayoutMainWindow(); break;
    case WM_SETFOCUS:
      if (shellState.currentPage) shellState.currentPage->FocusZone();
      break;
    case WM_CLOSE:
      if (!CanCloseMainWindow()) return 1;
      break;
    case WM_COPYDATA: {
      const COPYDATASTRUCT* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      if (data && data->dwData == OPEN_FILE_REQUEST) return ReceiveOpenFileRequest(data);
      break;
    }
    case WM_NOTIFY: return OnNotify(window, message, wParam, lParam);
    case WM_COMMAND:
      if (HandleCommand(window, LOWORD(wParam))) return 1;
      break;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == 0 && GetConfigBool("altQuickJump", false))
        return HandleCommand(window, IDM_QUICK_JUMP);
      break;
    case WM_TIMER: RunTimer(LOWORD(wParam)); break;
    case WM_DROPFILES: {
      HDROP drop = reinterpret_cast<HDROP>(wParam);
      // Any process may post this message with any value.
      if (!IsDropBlock(drop)) return 0;
      POINT point = {};
      DragQueryPoint(drop, &point);
      std::vector<std::wstring> names = GetHDROPFiles(drop);
      DragFinish(drop);
      HandleDroppedFiles(names, point);
      return 1;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE)
        FireDeactivated();
      else
        OnAppActivated();
      break;
    case WM_RESTORE_TAB: {
      int index = PageIndex(shellState.currentPage);
      if (index >= 0) SendMessageW(shellState.tabControl, TCM_SETCURSEL, index, 0);
      return 0;
    }
    case WM_UICALL: RunUICall(wParam, lParam); return 1;
    case kDpiChanged: OnDpiChanged(wParam, lParam); return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
