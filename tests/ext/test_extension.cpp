// An extension DLL for the tests: it keeps what its MorvixDLLInit receives, and it doubles as
// a task-dialog provider (copied as xtaskdlg.dll) that answers without showing anything.
#include "core/abi/app_context.hpp"
#include <cwchar>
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

namespace {
BOOL CALLBACK FindIcon(HWND child, LPARAM found) {
  if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON || !IsWindowVisible(child)) return TRUE;
  *reinterpret_cast<HICON*>(found) = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
  return FALSE;
}
}  // namespace

// Started in a running editor as a thread: the main icon of the dialog (a message box) of this
// process whose handle is the argument's text in hexadecimal: 1 information, 2 stop, 3
// warning, 4 question, 5 another, 0 none. Icons can only be compared inside their process,
// where the system's shared icons keep one handle.
extern "C" __declspec(dllexport) DWORD WINAPI TestExtensionDialogIcon(void* handleText) {
  HWND dialog = reinterpret_cast<HWND>(wcstoul(static_cast<const wchar_t*>(handleText), nullptr, 16));
  HICON icon = nullptr;
  EnumChildWindows(dialog, FindIcon, reinterpret_cast<LPARAM>(&icon));
  if (!icon) return 0;
  const wchar_t* const kIcons[] = {IDI_INFORMATION, IDI_ERROR, IDI_WARNING, IDI_QUESTION};
  for (DWORD i = 0; i < 4; ++i)
    if (icon == LoadIconW(nullptr, kIcons[i])) return i + 1;
  return 5;
}
