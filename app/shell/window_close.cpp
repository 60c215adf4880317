// The close of the main window: the "close" event, the files to reopen, every page closed.
#include "app/shell/window_close.hpp"
#include "app/host/shell_state.hpp"
#include "app/host/window_events.hpp"
#include "app/shell/last_files.hpp"
#include "core/page/save_guard.hpp"
#include <vector>

namespace {
// UI thread: a close of the main window is under way.
bool closingMainWindow = false;

bool AnyPageSaving() {
  for (const PagePtr& page : shellState.openPages)
    if (IsPageSaving(*page)) return true;
  return false;
}

bool CloseEveryPage() {
  if (!windowEvents.close()) return false;
  RememberOpenFiles();
  // A copy: each closed page leaves the list.
  std::vector<PagePtr> pages = shellState.openPages;
  for (auto it = pages.rbegin(); it != pages.rend(); ++it)
    if (!(*it)->Close()) return false;
  return true;
}
}  // namespace

bool CanCloseMainWindow() {
  // A close asked for while one is under way (by a close handler, a SystemExit, a message that
  // a question's loop dispatches) is ignored: the running close asks about every page once.
  // Nor does the window close while a page saves: a handler of that save may ask for it.
  if (closingMainWindow || AnyPageSaving()) return false;
  closingMainWindow = true;
  bool closed = CloseEveryPage();
  closingMainWindow = false;
  return closed;
}
