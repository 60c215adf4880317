// The open pages in the tabs: creation, opening, attaching, activation, and the upkeep of the
// menus and the title from the current page.
#include "app/pages/pages.hpp"
#include "app/host/launch.hpp"
#include "app/settings/config.hpp"
#include "app/pages/encoding_menu.hpp"
#include "app/pages/page_menus.hpp"
#include "app/host/window_events.hpp"
#include "app/host/shell_state.hpp"
#include "app/pages/open_problems.hpp"
#include "app/settings/translation.hpp"
#include "core/dialogs/task_dialog.hpp"
#include "core/page/status_outcome.hpp"
#include "core/text/text_utils.hpp"
#include "resources/app/command_ids.h"
#include <commctrl.h>
#include <algorithm>

namespace {
// UI thread: how many untitled pages this run has numbered (a number is never given twice).
int untitledCount = 0;

// Page types by name; the "text" type is the page class itself. UI thread.
std::map<std::string, std::function<Page*()>>& Factories() {
  static std::map<std::string, std::function<Page*()>> factories{{"text", [] { return new Page(); }}};
  return factories;
}

// Uses the same margins as LayoutMainWindow; if they differed, a page would change its size at the
// first resize after it is shown.
RECT PageRect() {
  RECT client;
  GetClientRect(shellState.mainWindow, &client);
  RECT r = {5, 5, client.right - 10, client.bottom - 49};
  SendMessageW(shellState.tabControl, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  return r;
}

// The page rectangle as it will be once the page has its tab: the first tab adds the row of tabs,
// and a wrapping zone that is resized after it got its text measures every line again.
RECT PageRectWithTab() {
  // With a tab present the row already takes its space. Otherwise an empty tab stands in while the
  // area is measured, and is deleted before AddPage inserts the real one.
  if (SendMessageW(shellState.tabControl, TCM_GETITEMCOUNT, 0, 0) > 0) return PageRect();
  TCITEMW item = {};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(L"");
  SendMessageW(shellState.tabControl, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  RECT r = PageRect();
  SendMessageW(shellState.tabControl, TCM_DELETEITEM, 0, 0);
  return r;
}

// A value out of range becomes the default, not the nearest limit: a configured tab width of 12
// gives 4, not 8.
int OrDefault(int value, int low, int high, int def) { return value >= low && value <= high ? value : def; }

}  // namespace

// The index in openPages is the tab index as well; -1 means the page is not open, as for one that
// AddPage has not yet listed.
int PageIndex(const PagePtr& page) {
  auto& pages = shellState.openPages;
  auto it = std::find(pages.begin(), pages.end(), page);
  return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

bool IsOpenPage(const PagePtr& page) { return page && PageIndex(page) >= 0; }

// Gives a null page for an unknown type, an empty factory or a factory that returns null.
// Otherwise the returned PagePtr takes ownership of the new object, so a factory must not keep or
// delete it.
PagePtr CreatePage(const std::string& type) {
  auto& factories = Factories();
  auto it = factories.find(type);
  if (it == factories.end() || !it->second) return PagePtr();
  Page* page = it->second();
  return page ? PagePtr(page) : PagePtr();
}

void RegisterPageFactory(const std::string& type, const std::function<Page*()>& factory) {
  Factories()[type] = factory;
}

int UntitledCount() { return untitledCount; }

PagePtr NewPage(bool focus, const std::string& type) {
  PagePtr page = CreatePage(type);
  if (!page) return page;
  untitledCount++;
  page->name = Translate("Untitled") + L" " + std::to_wstring(untitledCount);
  page->encoding = GetConfigInt("defaultEncoding", static_cast<int>(GetACP()));
  page->lineEnding = OrDefault(GetConfigInt("defaultLineEnding", 0), 0, 4, 0);
  page->indentationMode = OrDefault(GetConfigInt("defaultIndentationMode", 0), 0, 8, 0);
  page->tabWidth = OrDefault(GetConfigInt("defaultTabWidth", 4), 1, 8, 4);
  PageFlags flags = 0;
  if (GetConfigBool("defaultAutoLineBreak", false)) flags |= PF_AUTO_LINE_BREAK;
  if (!GetConfigBool("defaultAutoIndent", true)) flags |= PF_NO_AUTO_INDENT;
  if (!GetConfigBool("defaultSmartHome", true)) flags |= PF_NO_SMART_HOME;
  if (!GetConfigBool("defaultSafeIndent", true)) flags |= PF_NO_SAFE_INDENT;
  if (!GetConfigBool("defaultSmartPaste", true)) flags |= PF_NO_SMART_PASTE;
  page->flags = flags;
  AddPage(page, focus);
  return page;
}

void ReportOpenFailure(const std::wstring& path, int error, bool toStandardError) {
  TellOpenProblem(OpenErrorText(path, static_cast<unsigned long>(error)), toStandardError);
}

bool AddPage(const PagePtr& page, bool focus) {
  // Connected before any handler can run (the page's load, the tab change, "pageOpened"): a
  // handler that closes the page while it is being added takes it out of the tabs at once.
  bool closed = false;
  boost::signals2::scoped_connection watch =
      page->afterClose.connect(0x7FFFFFFF, [&closed](PagePtr) { closed = true; });
  page->afterClose.connect(0x7FFFFFFF, [](PagePtr p) { OnPageClosed(p); });
  page->CreateZone(shellState.tabControl, true);
  page->ResizeZone(PageRectWithTab());
  int rc = page->LoadFile(std::wstring(), true);
  if (closed || (rc < 0 && rc != -2)) {
    if (!closed) ReportOpenFailure(page->file, -rc);
    page->HideZone();
    return false;
  }
  shellState.openPages.push_back(page);
  int index = static_cast<int>(shellState.openPages.size()) - 1;
  TCITEMW item = {};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(page->name.c_str());
  SendMessageW(shellState.tabControl, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
  if (focus) SendMessageW(shellState.tabControl, TCM_SETCURFOCUS, index, 0);
  if (closed) return false;
  AttachPage(page);
  if (closed) return false;
  if (focus && shellState.openPages.size() == 1 && shellState.currentPage != page) ActivatePage(page);
  return !closed;
}

void AttachPage(const PagePtr& page) {
  windowEvents.pageOpened(page);
  // Its handlers may have closed it: a closed page takes no more handlers.
  if (!IsOpenPage(page)) return;
  page->afterSave.connect([](PagePtr p) { OnPageSaved(p); });
  page->attrChange.connect([](PagePtr p, int code, morvi_any) { OnPageAttributeChanged(p, code); });
}

void ActivatePage(const PagePtr& page) {
  if (!page) return;
  // What the status line said was about the page that was current.
  if (page != shellState.currentPage) ClearStatusOutcome();
  shellState.currentPage = page;
  page->ShowZone(PageRect());
  page->FocusZone();
  page->UpdateStatusBar(shellState.statusBar);
  // A handler (here of "status", below of "title") that closed the page or made another one
  // current has already brought the window in step with that one.
  if (shellState.currentPage != page) return;
  // A name that does not exist opens as an empty page: the user hears that no content was lost.
  if (!page->IsModified() && page->GetTextLength() == 0 && FileIsGone(page->file))
    SetWindowTextW(shellState.statusBar, NewFileStatusText(page->name).c_str());
  UpdateWindowTitle();
  if (shellState.currentPage != page) return;
  ShowCommandStates(page);
  page->activated(page);
}

// False means that a queryDeactivate handler refused and the page is still shown. A null page has
// nothing to hide and counts as done.
bool DeactivatePage(const PagePtr& page) {
  if (!page) return true;
  if (!page->queryDeactivate(page)) return false;
  page->HideZone();
  page->deactivated(page);
  return true;
}

void OnPageClosed(const PagePtr& page) {
  if (page == shellState.currentPage) {
    DeactivatePage(page);
    // An empty currentPage tells the code below that a neighbour has to be activated.
    shellState.currentPage.reset();
  }
  int i = PageIndex(page);
  if (i < 0) return;
  PagePtr keep = page;  // the list may hold the last reference
  shellState.openPages.erase(shellState.openPages.begin() + i);
  SendMessageW(shellState.tabControl, TCM_DELETEITEM, i, 0);
  int count = static_cast<int>(shellState.openPages.size());
  if (count == 0) {
    EnterNoPageState();
    return;
  }
  // Closing the last of three pages gives i = 2 and count = 2, so i becomes 1. Closing the first
  // keeps i = 0, where the next page now stands.
  if (i >= count) i = count - 1;
  if (!shellState.currentPage) {
    // TCM_SETCURSEL sends no selection notification, so ActivatePage is called here.
    SendMessageW(shellState.tabControl, TCM_SETCURSEL, i, 0);
    ActivatePage(shellState.openPages[i]);
  } else {
    // Another page closed: the current one keeps its page, whatever the deletion did to the tabs.
    SendMessageW(shellState.tabControl, TCM_SETCURSEL, PageIndex(shellState.currentPage), 0);
  }
}

void OnPageSaved(const PagePtr& page) {
  if (page == shellState.currentPage) UpdateWindowTitle();
  if (page->file == ConfigFile()) ReloadConfiguration();
}

void OnPageAttributeChanged(const PagePtr& page, int code) {
  bool current = page == shellState.currentPage;
  switch (code) {
    case PA_NAME: {
      int i = PageIndex(page);
      if (i >= 0) {
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(page->name.c_str());
        SendMessageW(shellState.tabControl, TCM_SETITEMW, i, reinterpret_cast<LPARAM>(&item));
      }
      if (current) UpdateWindowTitle();
      break;
    }
    case PA_ENCODING:
      EnsureEncodingItem(page->encoding);
      if (current) ShowAttributeMarks(page, code);
      break;
    case PA_LINE_ENDING:
    case PA_INDENTATION:
    case PA_TAB_WIDTH:
      if (current) ShowAttributeMarks(page, code);
      break;
    case PA_AUTO_LINE_BREAK:
      if (current) {
        ShowAttributeMarks(page, code);
        ActivatePage(page);  // the zone was re-created
      }
      break;
    case PA_FOCUS: FocusPage(page); break;
  }
}

void FocusPage(const PagePtr& page) {
  HWND main = shellState.mainWindow;
  // A minimized window is restored first, since bringing it to the foreground does not restore it.
  if (GetWindowLongW(main, GWL_STYLE) & WS_MINIMIZE) ShowWindow(main, SW_RESTORE);
  if (GetForegroundWindow() != main) SetForegroundWindow(main);
  int i = PageIndex(page);
  if (page != shellState.currentPage && i >= 0) SendMessageW(shellState.tabControl, TCM_SETCURFOCUS, i, 0);
  page->FocusZone();
}

void UpdateWindowTitle() {
  PagePtr page = shellState.currentPage;
  if (!page) return;
  std::wstring title = page->name + L" - " + AppName();
  if (TextResult chosen = windowEvents.title(title)) title = *chosen;
  // A handler that closed the page has already given the window the title of the page now current.
  if (shellState.currentPage != page) return;
  SetWindowTextW(shellState.mainWindow, title.c_str());
}

std::wstring DefaultWindowTitle() { return AppName() + L" Alpha 10.2"; }

void EnterNoPageState() {
  ShowCommandStates(PagePtr());
  SetWindowTextW(shellState.mainWindow, DefaultWindowTitle().c_str());
  SetWindowTextW(shellState.statusBar, L"");
}

namespace {
// Reloading replaces the text and its undo history: unsaved edits go only when the user says so,
// and the safe answer is the default.
bool ConfirmReload(const PagePtr& page) {
  if (!page->IsModified()) return true;
  // The answer decides about the file as it is now: the activation check that runs when the
  // question closes does not ask about it a second time.
  page->NoteFileOnDisk();
  std::wstring content =
      snwprintf(512, TranslateFormat("%s has unsaved changes. Reload it from disk and lose them?"), page->name.c_str());
  int answer = MessageBox2(shellState.mainWindow, page->name, Translate("Reload"), content,
                           {Translate("&Reload"), Translate("Do&n't reload")}, MB2_ICON_WARNING, 1);
  return answer == 0;
}
}  // namespace

bool ReloadFromDisk(const PagePtr& page) {
  int rc = page->LoadFile(std::wstring(), false);
  if (page == shellState.currentPage) page->UpdateStatusBar(shellState.statusBar);
  if (rc > 0) return true;
  if (rc < 0) {
    page->NoteFileOnDisk();
    TellOpenProblem(ReloadErrorText(page->file, static_cast<unsigned long>(-rc)));
  }
  return false;
}

void SayReloaded(const std::vector<std::wstring>& names) {
  if (names.empty()) return;
  std::wstring joined;
  for (const std::wstring& name : names) joined += (joined.empty() ? L"" : L", ") + name;
  SayOnStatusLine(snwprintf(1024, TranslateFormat("Reloaded %s"), joined.c_str()));
}

void ReloadCurrentPage(const PagePtr& page) {
  if (!page || page->file.empty() || (page->flags & PF_NO_RELOAD) || !ConfirmReload(page)) return;
  if (ReloadFromDisk(page)) SayReloaded({page->name});
}
