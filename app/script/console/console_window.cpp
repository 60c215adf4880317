// The console dialog: its set-up, buttons, output append and the input line's history keys.
#include "app/script/console/console_window.hpp"
#include "app/host/registries.hpp"
#include "app/host/shell_state.hpp"
#include "app/script/console/console_history.hpp"
#include "app/script/console/console_input.hpp"
#include "app/script/console/console_output.hpp"
#include "app/settings/translation.hpp"
#include "core/win32/window_text.hpp"
#include "resources/app/console_ids.h"
#include <windows.h>
#include <commctrl.h>
#include <atomic>

namespace {
// Written on the UI thread when the dialog is created and closed; read by printing threads.
std::atomic<HWND> consoleWindow{nullptr};
// UI thread: the history of every console window of the run.
ConsoleHistory history;
// UI thread: the output ends with the prompt, so another bare prompt would only repeat it
// (the interactive loop prompts before each line it reads, also while the console is being
// opened).
bool endsWithPrompt = false;
const wchar_t kPrompt[] = L">>> ";

const WPARAM kOutputLimit = 0x4000000;
const UINT kRecordHistory = WM_USER;

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

void SelectAll(HWND edit) { SendMessageW(edit, EM_SETSEL, 0, -1); }

void ShowInInput(HWND input, const std::wstring& text) {
  SetWindowTextW(input, text.c_str());
  SelectAll(input);
}

void PutCaretAtEnd(HWND edit) {
  int length = GetWindowTextLengthW(edit);
  SendMessageW(edit, EM_SETSEL, length, length);
}

LRESULT CALLBACK ConsoleInputProc(HWND input, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  switch (message) {
    case kRecordHistory: history.Record(GetWindowTextW(input)); return 1;
    case WM_KEYDOWN:
      if (wParam == VK_UP) {
        ShowInInput(input, history.Up());
        return 0;
      }
      if (wParam == VK_DOWN) {
        ShowInInput(input, history.Down());
        return 0;
      }
      break;
    case WM_NCDESTROY: RemoveWindowSubclass(input, ConsoleInputProc, 0); break;
  }
  return DefSubclassProc(input, message, wParam, lParam);
}

void SetItemLabel(HWND dialog, int id, const char* key, const wchar_t* suffix = L"") {
  SetDlgItemTextW(dialog, id, (Translate(key) + suffix).c_str());
}

void InitConsole(HWND dialog) {
  SetWindowTextW(dialog, Translate("Python console").c_str());
  SetItemLabel(dialog, IDC_CONSOLE_OUTPUT_LABEL, "&Output", L":");
  SetItemLabel(dialog, IDC_CONSOLE_INPUT_LABEL, "&Input", L":");
  SetItemLabel(dialog, IDC_CONSOLE_EVAL, "E&val");
  SetItemLabel(dialog, IDC_CONSOLE_CLEAR, "Clea&r");
  SetItemLabel(dialog, IDCANCEL, "&Close");
  HWND output = Item(dialog, IDC_CONSOLE_OUTPUT);
  SetWindowTextW(output, kPrompt);
  endsWithPrompt = true;
  PutCaretAtEnd(output);
  SendMessageW(output, EM_LIMITTEXT, kOutputLimit, 0);
  SendMessageW(output, WM_SETFONT, reinterpret_cast<WPARAM>(shellState.appFont), TRUE);
  HWND input = Item(dialog, IDC_CONSOLE_INPUT);
  SetFocus(input);
  SetWindowSubclass(input, ConsoleInputProc, 0, 0);
  AddModelessWindow(dialog);
}

void Evaluate(HWND dialog) {
  HWND input = Item(dialog, IDC_CONSOLE_INPUT);
  std::wstring line = GetWindowTextW(input);
  SendMessageW(input, kRecordHistory, 0, 0);
  SetWindowTextW(input, L"");
  SetFocus(input);
  // The echo, not spoken, in its place among the output still on its way; the line holds no
  // line end of its own.
  QueueConsoleOutput(line + L"\r\n");
  QueueConsoleLine(line);
}

void ClearOutput(HWND dialog) {
  HWND output = Item(dialog, IDC_CONSOLE_OUTPUT);
  SetWindowTextW(output, L">>>");
  endsWithPrompt = false;
  PutCaretAtEnd(output);
}

void CloseConsole(HWND dialog) {
  consoleWindow = nullptr;
  RemoveModelessWindow(dialog);
  DestroyWindow(dialog);
  CycleWindows(0);
}

void OnCommand(HWND dialog, int id, int notification) {
  switch (id) {
    case IDC_CONSOLE_EVAL: Evaluate(dialog); return;
    case IDC_CONSOLE_CLEAR: ClearOutput(dialog); return;
    case IDCANCEL: CloseConsole(dialog); return;
    case IDC_CONSOLE_INPUT:
      if (notification == EN_SETFOCUS) SelectAll(Item(dialog, IDC_CONSOLE_INPUT));
      return;
  }
}

// Returns 0 for every message: the dialog manager does the rest (Enter presses Eval, Escape
// and the close box send IDCANCEL, Tab moves between the controls).
INT_PTR CALLBACK ConsoleDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) InitConsole(dialog);
  if (message == WM_COMMAND) OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
  return 0;
}
}  // namespace

int ShowConsole() {
  SetConsoleOutputSink(AppendConsoleOutput);
  HWND dialog = consoleWindow;
  if (!dialog) {
    dialog = CreateDialogParamW(shellState.hInstance, MAKEINTRESOURCEW(IDD_CONSOLE), shellState.mainWindow,
                                ConsoleDlgProc, 0);
    if (!dialog) return 0;
    consoleWindow = dialog;
  }
  ShowWindow(dialog, SW_SHOW);
  return SetForegroundWindow(dialog);
}

bool ConsoleIsOpen() { return consoleWindow != nullptr; }

void AppendConsoleOutput(const std::vector<std::wstring>& pieces) {
  HWND dialog = consoleWindow;
  if (!dialog) return;
  std::wstring batch;
  for (const std::wstring& piece : pieces) {
    bool prompt = piece == kPrompt;
    if (piece.empty() || (prompt && endsWithPrompt)) continue;
    endsWithPrompt = prompt;
    batch += piece;
  }
  if (!batch.empty()) AppendBoundedOutput(Item(dialog, IDC_CONSOLE_OUTPUT), batch);
}
