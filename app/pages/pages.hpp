// The open pages in the tabs: creation, opening, attaching and activation.
#pragma once
#include "core/page/page.hpp"
#include <functional>
#include <string>
#include <vector>

PagePtr CreatePage(const std::string& type);
void RegisterPageFactory(const std::string& type, const std::function<Page*()>& factory);
// An untitled page of the type ("Untitled <n>", the configured defaults), added to the tabs.
PagePtr NewPage(bool focus, const std::string& type);
// How many untitled pages this run has numbered so far.
int UntitledCount();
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
// owned by the main window (on standard error in a run without a window), and takes the file as
// seen, so that it is not tried again until it changes. True when the page was reloaded.
bool ReloadFromDisk(const PagePtr& page);
// "Reloaded <names>" on the status line, the names joined by ", "; nothing for no name.
void SayReloaded(const std::vector<std::wstring>& names);
// The path a file argument names, and its line and column suffix (0 when none): the suffix cut
// off, a file URL as its local path, a relative path made absolute.
std::wstring PathToOpen(std::wstring path, int& line, int& column);
// The page's tab index, or -1 when it is not in the tabs.
int PageIndex(const PagePtr& page);
// True while the page is in the tabs.
bool IsOpenPage(const PagePtr& page);
// The open page that holds the file named by path (under any of its names, SameFile), or empty.
PagePtr FindOpenPage(const std::wstring& path);
// True while a file of that name is being opened (its page type is being chosen, or its page
// loaded and attached): a handler of that opening that asks for the file again gets no second page.
bool IsFileBeingOpened(const std::wstring& path);
// Selects the open page's tab and, when line and column (1-based) are both above 0, puts the
// caret there.
void ShowOpenPage(const PagePtr& page, int line, int column);
// False, after telling the user which tab holds the file, when another open page than page holds
// the file at path: saving there would let the later save of either overwrite the other's edits.
bool SaveTargetIsFree(const PagePtr& page, const std::wstring& path);

// Tells why path could not be opened (error: a Win32 code): a box, or standard error (which
// fails the run) in a run without a window or when toStandardError.
void ReportOpenFailure(const std::wstring& path, int error, bool toStandardError = false);
