/*
 * Keeps the two values the rest of the library reads: its module handle, stored when the DLL is
 * loaded, and the context stored by the init call. Loading comes first, so the init call can
 * already write the handle into the context.
 */
#include "core/win32/library.hpp"
#include "core/text/strings.hpp"

namespace {
HINSTANCE libraryModule = nullptr;
AppContext* keptContext = nullptr;
}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) libraryModule = module;
  return TRUE;
}

extern "C" TLM_API int MorvixDLLInit(AppContext* context) {
  keptContext = context;
  if (context) context->coreInstance = libraryModule;
  return 1;
}

int CallMorvixDLLInit(MorvixDLLInitFunction init) { return init ? init(keptContext) : 0; }

HINSTANCE LibraryModule() { return libraryModule; }

AppContext* LibraryContext() { return keptContext; }

HWND LibraryMainWindow() { return keptContext ? keptContext->mainWindow : nullptr; }

std::wstring LibraryTranslate(const char* key) {
  if (keptContext && keptContext->translate) return keptContext->translate(key);
  return Utf8ToWide(key);
}
