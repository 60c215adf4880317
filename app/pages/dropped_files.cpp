// Dropped files: the page's and the window's handlers decide, then the file opens.
#include "app/pages/dropped_files.hpp"
#include "app/host/shell_state.hpp"
#include "app/host/window_events.hpp"
#include "app/pages/pages.hpp"
#include "app/settings/config.hpp"

void HandleDroppedFiles(const std::vector<std::wstring>& names, POINT point) {
  for (const std::wstring& name : names) {
    bool open = true;
    PagePtr page = shellState.currentPage;
    if (page) open = page->fileDropped(page, name, point.x, point.y);
    open = open && windowEvents.fileDropped(name, point.x, point.y);
    if (open) OpenFileAsPage(name, GetConfigInt("instanceMode", 0) == 2 ? 2 : 1);
  }
}
