// The library's start-up: the AppContext the program hands over, and what the library reads
// from it.
#pragma once
#include "core/abi/api.hpp"
#include "core/abi/app_context.hpp"
#include <string>

// Keeps context for the library's own use, writes its coreInstance and returns 1. The program
// calls it once before any window exists.
extern "C" TLM_API int MorvixDLLInit(AppContext* context);

// Calls init (an extension DLL's "MorvixDLLInit") with the kept context and returns its result;
// a null init (an export that was not found) gives 0.
TLM_API int CallMorvixDLLInit(MorvixDLLInitFunction init);

// The library's module handle.
TLM_API HINSTANCE LibraryModule();

#ifdef TLMORVI_BUILD
// Library-internal: the kept context (null before start-up), the owner window for clipboard
// and dialogs (null before start-up), and the program's translation of a key (the key itself
// when the program offers no translation).
AppContext* LibraryContext();
HWND LibraryMainWindow();
std::wstring LibraryTranslate(const char* key);
#endif
