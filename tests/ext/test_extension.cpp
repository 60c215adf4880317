// An extension DLL for the tests: it keeps what its MorvixDLLInit receives, and it doubles as
// a task-dialog provider (copied as xtaskdlg.dll) that answers without showing anything.
#include "core/abi/app_context.hpp"
#include <string>

namespace {
AppContext* seenContext = nullptr;
HINSTANCE seenCoreInstance = nullptr;
HWND seenMainWindow = nullptr;
int initCalls = 0;
DWORD initThread = 0;
int providerCalls = 0;
}  // namespace

extern "C" __declspec(dllexport) int MorvixDLLInit(AppContext* context) {
  ++initCalls;
  initThread = GetCurrentThreadId();
  seenContext = context;
  seenCoreInstance = context ? context->coreInstance : nullptr;
  seenMainWindow = context ? context->mainWindow : nullptr;
  return 42;
}

extern "C" __declspec(dllexport) AppContext* TestExtensionContext() { return seenContext; }
extern "C" __declspec(dllexport) HINSTANCE TestExtensionCoreInstance() { return seenCoreInstance; }
extern "C" __declspec(dllexport) HWND TestExtensionMainWindow() { return seenMainWindow; }
extern "C" __declspec(dllexport) int TestExtensionInitCalls() { return initCalls; }
// 1 when the last init ran on the thread the context names as the UI thread.
extern "C" __declspec(dllexport) int TestExtensionInitOnUIThread() {
  return seenContext && initThread == seenContext->uiThreadId ? 1 : 0;
}
extern "C" __declspec(dllexport) int TestProviderCalls() { return providerCalls; }

// The provider: presses the second of the caller's buttons (id 1001).
extern "C" __declspec(dllexport) HRESULT WINAPI
    TaskDialogIndirect(const void*, int* button, int* radioButton, BOOL* verificationChecked) {
  ++providerCalls;
  if (button) *button = 1001;
  if (radioButton) *radioButton = 0;
  if (verificationChecked) *verificationChecked = FALSE;
  return S_OK;
}

// Started in a running editor as a thread (the tests inject the DLL): a crash of extension
// code, which the editor's crash handlers must turn into its fatal-error exit.
extern "C" __declspec(dllexport) DWORD WINAPI TestExtensionCrash(void*) {
  volatile int* nowhere = nullptr;
  *nowhere = 1;
  return 0;
}

namespace {
BOOL CALLBACK FindOwnMenuWindow(HWND window, LPARAM found) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId() || !GetMenu(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

void DumpMenu(HMENU menu, const std::wstring& prefix, std::wstring& out) {
  for (int i = 0, n = GetMenuItemCount(menu); i < n; i++) {
    wchar_t text[512] = {};
    GetMenuStringW(menu, i, text, 512, MF_BYPOSITION);
    std::wstring position = prefix + std::to_wstring(i);
    out += position + L"=" + text + L"\n";
    if (HMENU sub = GetSubMenu(menu, i)) DumpMenu(sub, position + L".", out);
  }
}
}  // namespace

// Started in a running editor as a thread: writes every label of the main window's menus, one
// "position.position=label" line each (UTF-16), to the file named by the argument. Menus can
// only be read inside the process that owns them.
extern "C" __declspec(dllexport) DWORD WINAPI TestExtensionDumpMenus(void* outputPath) {
  HWND window = nullptr;
  EnumWindows(FindOwnMenuWindow, reinterpret_cast<LPARAM>(&window));
  if (!window) return 2;
  std::wstring out;
  DumpMenu(GetMenu(window), L"", out);
  HANDLE file =
      CreateFileW(static_cast<const wchar_t*>(outputPath), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 3;
  DWORD written = 0;
  WriteFile(file, out.data(), static_cast<DWORD>(2 * out.size()), &written, nullptr);
  CloseHandle(file);
  return 1;
}
