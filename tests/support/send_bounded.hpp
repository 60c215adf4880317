// Messages to a window of the program under test: a hung program must fail the test, not
// hang it, so every send gives up after a while (and answers 0).
#pragma once
#include <windows.h>

inline LRESULT SendBounded(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, UINT timeoutMs = 5000) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, timeoutMs, &answer)) return 0;
  return static_cast<LRESULT>(answer);
}
