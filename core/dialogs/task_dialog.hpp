// Task dialogs: the system's TaskDialogIndirect when the common controls offer it, else an
// optional provider "xtaskdlg.dll" in the program's folder, and MessageBox2 on top.
#pragma once
#include "core/abi/api.hpp"
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>

// The library exports TaskDialogIndirect with the system function's parameters and calling
// convention, so the declaration of <commctrl.h> stands for it; modules that link the library
// before comctl32 (the program, extension DLLs) call the library's loader and so start even
// where the common controls lack the function. With no provider at all nothing is shown,
// nothing is written, the result is a failure HRESULT, and the next call searches again.

typedef HRESULT(WINAPI* TaskDialogIndirectFunction)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// The lookup behind TaskDialogIndirect: commonControls' "TaskDialogIndirect" or
// "TaskDialogIndirectW", else the export "TaskDialogIndirect" of the DLL at providerPath,
// loaded by that full path only (never searched for by bare name). Null when neither has it.
TLM_API TaskDialogIndirectFunction FindTaskDialogFunction(const wchar_t* commonControls,
                                                          const std::wstring& providerPath);

// Full path of the optional provider: "xtaskdlg.dll" in the program's folder.
TLM_API std::wstring TaskDialogProviderPath();

// Main icons of MessageBox2's flags (low four bits); 0x10 and 0x20 ask for command links.
enum : int {
  MB2_ICON_NONE = 0,
  MB2_ICON_WARNING = 1,
  MB2_ICON_ERROR = 2,
  MB2_ICON_INFORMATION = 3,
  MB2_ICON_SHIELD = 4,
  MB2_COMMAND_LINKS = 0x10,
  MB2_COMMAND_LINKS_NO_ICON = 0x20,
};

// Answers of MessageBox2 that are not a button index.
enum : int {
  MB2_CANCELLED = -1,     // Escape or the close box
  MB2_NOT_SHOWN = -1001,  // no task-dialog function, or the dialog could not be shown
};

// A task dialog with one button per text (button i has the id 1000 + i). The index of the
// pressed button; MB2_CANCELLED; MB2_NOT_SHOWN; with no buttons the dialog's own OK gives -999.
// Empty texts are passed as null.
TLM_API int MessageBox2(HWND owner, const std::wstring& title, const std::wstring& mainText,
                        const std::wstring& content, const std::vector<std::wstring>& buttons, int flags,
                        int defaultIndex);
