// Functions of system DLLs that only a dialog or a sound needs, loaded from the system folder by
// their first use: those DLLs (and what they bring up) do not load on the way to the first
// window.
#pragma once
#include "core/abi/api.hpp"
#include <windows.h>

// name in the system folder's dll, or null when either is missing. Loaded once, never unloaded.
TLM_API FARPROC SystemDllFunction(const wchar_t* dll, const char* name);

template <typename Function>
Function SystemFunction(const wchar_t* dll, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(SystemDllFunction(dll, name)));
}
