// The open pages in the tabs: creation, opening, attaching and activation.
#pragma once
#include "core/page/page.hpp"
#include <functional>
#include <string>
#include <vector>

PagePtr CreatePage(const std::string& type);
void RegisterPageFactory(const std::string& type, const std::function<Page*()>& factory);
PagePtr NewPage(bool focus, const std::string& type);
// flags 1: offer to a running instance first; 2: open in a new process.
PagePtr OpenFileAsPage(std::wstring path, int flags);
bool AddPage(const PagePtr& page, bool focus);
void AttachPage(const PagePtr& page);
void ActivatePage(const PagePtr& page);
bool DeactivatePage(const PagePtr& page);
void OnPageClosed(const PagePtr& page);
void OnPageSaved(const PagePtr& page);
void OnPageAttributeChanged(const PagePtr& page, int code);
// Brings the main window and the page to the user (the page's focus request).
void FocusPage(const PagePtr& page);
void UpdateWindowTitle();
std::wstring DefaultWindowTitle();
void EnterNoPageState();
void ReloadCurrentPage(const PagePtr& page);
// Reads the page's file again in its encoding. A failure keeps the page's text, says why in a box
// owned by the main window, and takes the file as seen, so that it is not tried again until it
// changes. True when the page was reloaded.
bool ReloadFromDisk(const PagePtr& page);
// "Reloaded <names>" on the status line, the names joined by ", "; nothing for no name.
void SayReloaded(const std::vector<std::wstring>& names);
// The open page of that file path (letter case ignored), or empty.
PagePtr FindOpenPage(const std::wstring& path);
// Same file path, letter case ignored.
bool SamePath(const std::wstring& a, const std::wstring& b);

// Tells why path could not be opened (error: a Win32 code): a box, or standard error (which
// fails the run) in a run without a window or when toStandardError.
void ReportOpenFailure(const std::wstring& path, int error, bool toStandardError = false);
