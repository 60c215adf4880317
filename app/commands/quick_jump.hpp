// The quick-jump box: a one-line edit box at the bottom right of the main window whose text the
// window events "quickJump" (Enter) and "quickJumpAutocomplete" (Tab) give a meaning.
#pragma once
#include <windows.h>
#include <string>

// Command 2238: shows the box, empty and focused; only a beep when no handler is connected.
void ShowQuickJump();
// Where the selection of a completed text starts: the length of the prefix the completion and
// the typed text share (0 when either is empty).
int CompletionSelectionStart(const std::wstring& typed, const std::wstring& completed);
