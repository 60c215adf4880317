// What the user is told when a file cannot be opened or is gone: the file's name and the reason
// in words, built in one place for every way of opening.
#pragma once
#include <string>

// "<path> could not be opened." and why: a NUL character, bytes that are not valid in the
// file's encoding, a file that no longer exists, a name with a line break, else the system's
// text for the Win32 error.
std::wstring OpenErrorText(const std::wstring& path, unsigned long error);
// "<path> could not be reloaded; the page keeps its text." and why, as for opening.
std::wstring ReloadErrorText(const std::wstring& path, unsigned long error);
// True when nothing exists at the path (the file or a folder of it is missing).
bool FileIsGone(const std::wstring& path);
// For a recent or last file: when it is gone, says so in a message box and returns true.
bool ReportGoneFile(const std::wstring& path);
// The status line of a page whose file does not exist yet.
std::wstring NewFileStatusText(const std::wstring& name);
// The "Error" message box owned by the main window.
void ShowOpenError(const std::wstring& text);
// text told to whoever is there: that box, or standard error (which fails the run) in a run
// without a window, which has nobody to press a box's button, or when toStandardError.
void TellOpenProblem(const std::wstring& text, bool toStandardError = false);
