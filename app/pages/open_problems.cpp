// The texts that say which file could not be opened and why, and the check for files that are
// gone.
#include "app/pages/open_problems.hpp"
#include "app/host/shell_state.hpp"
#include "app/settings/translation.hpp"
#include "core/files/error_text.hpp"
#include "core/win32/run_failure.hpp"
#include "core/text/text_utils.hpp"
#include <windows.h>

namespace {
// Picks a wording of its own for the errors that opening a file gives a special meaning, and
// leaves the others to the system's text.
std::wstring Reason(unsigned long error) {
  switch (error) {
    case ERROR_INVALID_DATA: return Translate("The file holds a NUL character, which a text page cannot hold.");
    case ERROR_NO_UNICODE_TRANSLATION: return Translate("The file holds bytes that are not valid in its encoding.");
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return Translate("The file no longer exists.");
    case ERROR_MORVI_NAME_WITH_LINE_BREAK:
      return Translate("No such file: a file name cannot hold a line break or another control character.");
  }
  std::wstring text = ErrorReason(static_cast<int>(error));
  // An error without a system text still shows its number, such as "Error 1234."
  return text.empty() ? snwprintf(64, TranslateFormat("Error %d."), static_cast<int>(error)) : text;
}
}  // namespace

std::wstring OpenErrorText(const std::wstring& path, unsigned long error) {
  // The reason is appended after the formatting, so the limit of 1024 applies to the first line
  // only.
  return snwprintf(1024, TranslateFormat("%s could not be opened."), path.c_str()) + L"\r\n" + Reason(error);
}

std::wstring ReloadErrorText(const std::wstring& path, unsigned long error) {
  return snwprintf(1024, TranslateFormat("%s could not be reloaded; the page keeps its text."), path.c_str()) +
         L"\r\n" + Reason(error);
}

bool FileIsGone(const std::wstring& path) {
  // An empty path counts as not gone, so a page or entry without a file is never reported as
  // missing.
  if (path.empty() || GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  // Fetched right after the failed call, before another API call can replace the code.
  DWORD error = GetLastError();
  // Other failures, such as access denied, say nothing about whether the file exists, so they give
  // false and its entry is not reported as gone.
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool ReportGoneFile(const std::wstring& path) {
  // Nothing is removed here; the true below is what tells the caller that the file is gone.
  if (!FileIsGone(path)) return false;
  ShowOpenError(snwprintf(1024, TranslateFormat("%s no longer exists. It is removed from the list."), path.c_str()));
  return true;
}

std::wstring NewFileStatusText(const std::wstring& name) {
  return snwprintf(512, TranslateFormat("%s is a new file: saving creates it."), name.c_str());
}

void ShowOpenError(const std::wstring& text) {
  // The box is modal and pumps messages until it is closed, so other handlers of this thread can
  // run before the call returns.
  MessageBoxW(shellState.mainWindow, text.c_str(), Translate("Error").c_str(), MB_ICONERROR | MB_OK);
}

void TellOpenProblem(const std::wstring& text, bool toStandardError) {
  if (toStandardError || shellState.headless)
    ReportRunFailure(text);
  else
    ShowOpenError(text);
}
