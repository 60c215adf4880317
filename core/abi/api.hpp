// Export/import marker for what the library offers to the program and to extension DLLs.
#pragma once
#ifdef TLMORVI_BUILD
#define TLM_API __declspec(dllexport)
#else
#define TLM_API __declspec(dllimport)
#endif
