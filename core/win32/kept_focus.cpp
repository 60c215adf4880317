// The focus and the main window's state kept across a dialog.
#include "core/win32/kept_focus.hpp"

namespace {
bool OfThisProcess(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process == GetCurrentProcessId();
}
}  // namespace

KeptFocus KeepFocus(HWND main) {
  KeptFocus kept;
  kept.main = main;
  kept.focus = GetFocus();
  kept.mainEnabled = main && IsWindowEnabled(main);
  HWND front = GetForegroundWindow();
  kept.inFront = front && OfThisProcess(front);
  return kept;
}

void RestoreFocus(const KeptFocus& kept) {
  if (kept.main && IsWindow(kept.main) && (IsWindowEnabled(kept.main) != FALSE) != kept.mainEnabled)
    EnableWindow(kept.main, kept.mainEnabled);
  HWND front = GetForegroundWindow();
  if (!kept.inFront || (front && !OfThisProcess(front))) return;
  HWND focus = kept.focus;
  if (!focus || !IsWindow(focus) || !IsWindowVisible(focus) || !IsWindowEnabled(focus)) return;
  HWND top = GetAncestor(focus, GA_ROOT);
  if (top && !IsWindowEnabled(top)) return;
  if (top && front != top) SetForegroundWindow(top);
  SetFocus(focus);
}
