// The main window's events, their script connections, and activation with the check for
// documents changed on disk.
#include "app/host/window_events.hpp"
#include "app/host/shell_state.hpp"
#include "app/settings/translation.hpp"
#include "core/dialogs/task_dialog.hpp"
#include "core/text/text_utils.hpp"
#include <commctrl.h>
#include <algorithm>

WindowEvents windowEvents;

namespace {
WindowEventConnector windowEventConnector = nullptr;

// The position of a name here is the event index that WindowEventIndex returns and the connector
// receives, so the names must stay in the order of the signals in WindowEvents.
const char* const kEventNames[] = {"pageBeforeOpen", "pageOpened", "close",       "resized",   "activated",
                                   "deactivated",    "title",      "fileDropped", "quickJump", "quickJumpAutocomplete"};

// Joins the two 32-bit halves into one number: high 1 and low 2 give 4294967298. An empty path or
// a file whose attributes cannot be read gives 0.
uint64_t LastWriteTime(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (path.empty() || !GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

bool StillOpen(const PagePtr& page) {
  const auto& pages = shellState.openPages;
  return std::find(pages.begin(), pages.end(), page) != pages.end();
}

// Asks whether to reload a page changed both on disk and in the editor; true for "&Reload". The
// default (Enter) keeps the edits.
bool AskReload(const PagePtr& page) {
  std::wstring content =
      snwprintf(512, TranslateFormat("%s has been modified in another application. Do you want to reload it ?"),
                page->name.c_str());
  int answer =
      MessageBox2(shellState.mainWindow, page->name, Translate("Concurrent modification in another application"),
                  content, {Translate("&Reload"), Translate("Do&n't reload")}, MB2_ICON_WARNING, 1);
  return answer == 0;
}
}  // namespace

int WindowEventIndex(const std::string& name) {
  for (int i = 0; i < static_cast<int>(sizeof kEventNames / sizeof *kEventNames); ++i)
    if (name == kEventNames[i]) return i;
  return -1;
}

void SetWindowEventConnector(WindowEventConnector connector) { windowEventConnector = connector; }

// Returns 0 for an unknown name, a null callable, a missing connector or a connection that did not
// take; otherwise the id that DisconnectWindowEvent expects.
int ConnectWindowEvent(const std::string& name, PyGenericFunc callable) {
  int index = WindowEventIndex(name);
  if (index < 0 || !callable || !windowEventConnector) return 0;
  boost::signals2::connection connection = windowEventConnector(index, callable);
  if (!connection.connected()) return 0;
  return AddSignalConnection(connection);
}

bool DisconnectWindowEvent(const std::string&, int id) {
  boost::signals2::connection connection = RemoveSignalConnection(id);
  // Read before disconnect(), after which it would be false even for a connection that was live.
  bool connected = connection.connected();
  connection.disconnect();
  return connected;
}

void OnAppActivated() {
  // The question boxes below activate and deactivate the main window themselves.
  if (shellState.inAppActivated) return;
  // The destructor clears the flag on every way out, also when a handler throws; a flag left set
  // would end the checks for changed files for good.
  struct Guard {
    Guard() { shellState.inAppActivated = true; }
    ~Guard() { shellState.inAppActivated = false; }
  } guard;
  windowEvents.activated();
  // A copy: a timer or handler may close pages while a question is open.
  std::vector<PagePtr> pages = shellState.openPages;
  for (const PagePtr& page : pages) {
    // StillOpen comes first, since a page from the copy may have been closed by a handler or
    // during an earlier question.
    if (!StillOpen(page) || !page->CheckFileModification()) continue;
    // A page without edits reloads with no question; only a modified one reaches AskReload.
    if (!page->IsModified() || AskReload(page)) {
      page->LoadFile(std::wstring(), false);
      if (page == shellState.currentPage) page->UpdateStatusBar(shellState.statusBar);
    } else {
      MarkDiskVersionSeen(page);
    }
  }
}

void MarkDiskVersionSeen(const PagePtr& page) { page->fileTime = LastWriteTime(page->file); }

void FireDeactivated() { windowEvents.deactivated(); }

void LayoutMainWindow() {
  RECT client;
  GetClientRect(shellState.mainWindow, &client);
  int w = client.right, h = client.bottom;
  // In a client area of 800 by 600 the tab control covers y 5 to 556 and the status line y 568 to
  // 595. PageRect in pages.cpp repeats these margins, so change both together.
  MoveWindow(shellState.tabControl, 5, 5, w - 10, h - 49, TRUE);
  MoveWindow(shellState.statusBar, 5, h - 32, w - 10, 27, TRUE);
  if (shellState.currentPage) {
    RECT r = {5, 5, w - 10, h - 49};
    // FALSE turns the control's window rectangle into the display area that the row of tabs leaves
    // free.
    SendMessageW(shellState.tabControl, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    shellState.currentPage->ResizeZone(r);
  }
  // Fired last, so handlers find the controls in their new places.
  windowEvents.resized();
}
