// An extension DLL for the tests: it keeps what its MorvixDLLInit receives, and it doubles as
// a task-dialog provider (copied as xtaskdlg.dll) that answers without showing anything.
#include "core/app_context.hpp"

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
extern "C" __declspec(dllexport) HRESULT WINAPI TaskDialogIndirect(const void*, int* button, int* radioButton,
                                                                  BOOL* verificationChecked) {
  ++providerCalls;
  if (button) *button = 1001;
  if (radioButton) *radioButton = 0;
  if (verificationChecked) *verificationChecked = FALSE;
  return S_OK;
}
