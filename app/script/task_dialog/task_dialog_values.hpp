// The pure rules of script task dialogs: answers as scripts read them, the progress position,
// the main icon and the flags.
#pragma once
#include <windows.h>
#include <string>

// buttonClicked and the answer's button: a custom button's index (id - 1000), -1 for Cancel
// (Escape or the close box), else the common button's id.
int ButtonAnswer(int id);
// radioChecked and the answer's radio: the index for ids of 2000 and more, else id as it is.
int RadioAnswer(int id);
// The bar's position (0 to 1000) for a fraction: rounded half away from zero, clamped to the
// range; NaN gives 0.
int ProgressPosition(double fraction);
// pszMainIcon for an icon name, compared exactly: "none" gives no icon, "warning", "error",
// "info" and "shield" their icons, anything else the error icon.
PCWSTR MainIcon(const std::wstring& name);

struct TaskDialogOptions {
  bool commandLinks = false, commandLinksNoIcon = false, expandInFooter = false, expanded = false, checked = false,
       progressBar = false;
};
// dwFlags: cancellation and positioning always, the options' flags, and the progress bar with
// the callback timer only for a progress dialog.
DWORD TaskDialogFlags(const TaskDialogOptions& options);
