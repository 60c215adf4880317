// Activation (reload of documents changed on disk), deactivation and layout of the main window.
#include "app/shell/window_activation.hpp"
#include "app/host/shell_state.hpp"
#include "app/host/window_events.hpp"
#include "app/pages/pages.hpp"
#include "app/settings/translation.hpp"
#include "core/dialogs/task_dialog.hpp"
#include "core/text/text_utils.hpp"
#include <commctrl.h>

namespace {
// The activation handler is under way (its question boxes activate the window again); UI thread.
bool inAppActivated = false;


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

void OnAppActivated() {
  // The question boxes below activate and deactivate the main window themselves.
  if (inAppActivated) return;
  struct Guard {
    Guard() { inAppActivated = true; }
    ~Guard() { inAppActivated = false; }
  } guard;
  windowEvents.activated();
  // A copy: a timer or handler may close pages while a question is open.
  std::vector<PagePtr> pages = shellState.openPages;
  std::vector<std::wstring> reloaded;
  for (const PagePtr& page : pages) {
    if (!IsOpenPage(page) || !page->CheckFileModification()) continue;
    if (!page->IsModified() || AskReload(page)) {
      if (ReloadFromDisk(page)) reloaded.push_back(page->name);
    } else {
      // The change seen now is not asked about again; the next one is.
      page->NoteFileOnDisk();
    }
  }
  SayReloaded(reloaded);
}

void FireDeactivated() { windowEvents.deactivated(); }

void LayoutMainWindow() {
  RECT client;
  GetClientRect(shellState.mainWindow, &client);
  int w = client.right, h = client.bottom;
  MoveWindow(shellState.tabControl, 5, 5, w - 10, h - 49, TRUE);
  MoveWindow(shellState.statusBar, 5, h - 32, w - 10, 27, TRUE);
  if (shellState.currentPage) {
    RECT r = {5, 5, w - 10, h - 49};
    SendMessageW(shellState.tabControl, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    shellState.currentPage->ResizeZone(r);
  }
  windowEvents.resized();
}
