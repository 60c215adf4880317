// The pure rules of script task dialogs: answers, progress position, icon and flags.
#include "app/script/task_dialog/task_dialog_values.hpp"
#include <commctrl.h>
#include <cmath>

int ButtonAnswer(int id) {
  if (id >= 1000) return id - 1000;
  return id == IDCANCEL ? -1 : id;
}

int RadioAnswer(int id) { return id >= 2000 ? id - 2000 : id; }

int ProgressPosition(double fraction) {
  if (std::isnan(fraction)) return 0;
  double position = std::round(fraction * 1000.0);
  if (position < 0.0) return 0;
  if (position > 1000.0) return 1000;
  return static_cast<int>(position);
}

PCWSTR MainIcon(const std::wstring& name) {
  static const wchar_t* const kNames[] = {L"none", L"warning", L"error", L"info", L"shield"};
  for (int position = 0; position < 5; ++position)
    if (name == kNames[position]) return MAKEINTRESOURCEW(-position);
  return TD_ERROR_ICON;
}

DWORD TaskDialogFlags(const TaskDialogOptions& options) {
  DWORD flags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
  if (options.commandLinks) flags |= TDF_USE_COMMAND_LINKS;
  if (options.commandLinksNoIcon) flags |= TDF_USE_COMMAND_LINKS_NO_ICON;
  if (options.expandInFooter) flags |= TDF_EXPAND_FOOTER_AREA;
  if (options.expanded) flags |= TDF_EXPANDED_BY_DEFAULT;
  if (options.checked) flags |= TDF_VERIFICATION_FLAG_CHECKED;
  if (options.progressBar) flags |= TDF_SHOW_PROGRESS_BAR | TDF_CALLBACK_TIMER;
  return flags;
}
