// The dispatcher's commands that the shell needs now: files, pages, recent files, windows,
// tabs, the plain page edits and script commands. The dialogs of the Format and Help menus
// come with the dispatcher's own work.
#include "app/commands.hpp"
#include "app/config.hpp"
#include "app/pages.hpp"
#include "app/registries.hpp"
#include "app/shell_state.hpp"
#include "app/translation.hpp"
#include "core/dialogs.hpp"
#include "core/inifile.hpp"
#include "core/strings.hpp"
#include "resources/app/command_ids.h"
#include <commctrl.h>
#include <iterator>

namespace {
// A path that is already open gets its tab selected instead of a second page. The page's index is
// used as the tab's index, so openPages must stay in the order of the tabs. TCM_SETCURFOCUS is
// sent because, unlike TCM_SETCURSEL, it makes the control notify its parent of the change.
void OpenRecentFile(const std::wstring& path) {
  for (size_t i = 0; i < shellState.openPages.size(); i++)
    if (SamePath(shellState.openPages[i]->file, path)) {
      SendMessageW(shellState.tabControl, TCM_SETCURFOCUS, i, 0);
      return;
    }
  OpenFileAsPage(path, 0);
}

// The old value goes first, since emplace does not overwrite: alone it would keep the old value or
// add a second one, depending on the container.
void SetConfigValue(const std::string& key, const std::string& value) {
  shellState.config->keyValues.erase(key);
  shellState.config->keyValues.emplace(key, value);
}
}  // namespace

void ShowOpenDialog(int flags) {
  std::wstring initial = shellState.currentPage ? shellState.currentPage->file : std::wstring();
  std::wstring result = FileDialog(shellState.mainWindow, 3, initial, Translate("Open"), std::wstring(), nullptr);
  if (result.empty()) return;
  if (result.find(L'|') == std::wstring::npos) {
    OpenFileAsPage(result, flags);
    return;
  }
  // An answer with several files is the folder followed by bare names: "C:\docs|a.txt|b.txt" opens
  // C:\docs\a.txt and C:\docs\b.txt.
  std::vector<std::wstring> parts = splitAny(result, std::wstring(L"|"), false);
  std::wstring folder = parts[0];
  // A drive root already ends with its backslash.
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  for (size_t i = 1; i < parts.size(); i++) OpenFileAsPage(folder + parts[i], flags);
}

// The two id ranges are tested before the switch, as their ids are computed rather than fixed. The
// result says whether the id was recognised: a page command without a current page does nothing
// and still gives true.
bool HandleCommand(HWND, int id) {
  const PagePtr page = shellState.currentPage;
  if (id >= IDM_SCRIPT_FIRST && id <= IDM_SCRIPT_LAST) {
    RunCommand(id);
    return true;
  }
  if (id >= IDM_RECENT_FILE_FIRST && id <= IDM_RECENT_FILE_LAST) {
    size_t index = id - IDM_RECENT_FILE_FIRST;
    if (index >= shellState.recentFiles.size()) return false;
    OpenRecentFile(*std::next(shellState.recentFiles.begin(), index));
    return true;
  }
  switch (id) {
    case IDM_NEW_TEXT: NewPage(true, "text"); return true;
    // With instanceMode 0 this passes 1 and the next command passes 2. Setting 1 makes both pass
    // 1, and setting 2 makes both pass 2.
    case IDM_OPEN: ShowOpenDialog(GetConfigInt("instanceMode", 0) == 2 ? 2 : 1); return true;
    case IDM_OPEN_NEW_INSTANCE: ShowOpenDialog(GetConfigInt("instanceMode", 0) == 1 ? 1 : 2); return true;
    case IDM_SAVE:
    case IDM_SAVE_AS:
      if (page) {
        page->Save(id == IDM_SAVE_AS);
        // The path is read after the save, so that a name changed by Save As is the one listed.
        AddToRecentFiles(page->file);
      }
      return true;
    case IDM_CLOSE: if (page) page->Close(); return true;
    case IDM_EXIT: SendMessageW(shellState.mainWindow, WM_CLOSE, 0, 0); return true;
    case IDM_RELOAD: ReloadCurrentPage(page); return true;
    case IDM_NEXT_WINDOW: CycleWindows(1); return true;
    case IDM_PREVIOUS_WINDOW: CycleWindows(-1); return true;
    case IDM_COPY: if (page) page->Copy(); return true;
    case IDM_CUT: if (page) page->Cut(); return true;
    case IDM_PASTE: if (page) page->Paste(); return true;
    case IDM_UNDO: if (page) page->Undo(); return true;
    case IDM_REDO: if (page) page->Redo(); return true;
    case IDM_SELECT_ALL: if (page) page->SelectAll(); return true;
    case IDM_NEXT_TAB: SelectTabByOffset(1); return true;
    case IDM_PREVIOUS_TAB: SelectTabByOffset(-1); return true;
    case IDM_MARK_POSITION: if (page) page->markPosition = page->GetCurrentPosition(); return true;
    case IDM_SELECT_TO_MARK:
      if (page) {
        int start = 0, end = 0;
        page->GetSelection(start, end);
        // The old start of the selection is dropped: the new one runs from the mark to the old
        // end.
        page->SetSelection(page->markPosition, end);
      }
      return true;
    case IDM_GO_TO_MARK: if (page) page->SetCurrentPosition(page->markPosition); return true;
  }
  return false;
}

bool CanCloseMainWindow() {
  int n = 0;
  for (const PagePtr& page : shellState.openPages) {
    if ((page->flags & PF_NO_SAVE) || page->file.empty()) continue;
    SetConfigValue(LastFileKey(n), WideToUtf8(page->file));
    SetConfigValue(LastFilePosKey(n), std::to_string(page->GetCurrentPosition()));
    n++;
    // Removing the key after the last one written ends the list there. If five files were
    // remembered and two are now, keys 0 and 1 are rewritten and 2 is gone, so a reader that stops
    // at the first missing key does not reach 3 and 4.
    shellState.config->keyValues.erase(LastFileKey(n));
  }
  // The loop runs over a copy, so pages leaving openPages while they close cannot upset the
  // iterators. It goes from the last page to the first, and the first refusal stops it and keeps
  // the window.
  std::vector<PagePtr> pages = shellState.openPages;
  for (auto it = pages.rbegin(); it != pages.rend(); ++it)
    if (!(*it)->Close()) return false;
  return true;
}

void LayoutMainWindow() {
  RECT client;
  GetClientRect(shellState.mainWindow, &client);
  int w = client.right, h = client.bottom;
  // In a client area of 800 by 600 the tab control covers y 5 to 556 and the status bar y 568 to
  // 595, both 790 wide with a margin of 5.
  MoveWindow(shellState.tabControl, 5, 5, w - 10, h - 49, TRUE);
  MoveWindow(shellState.statusBar, 5, h - 32, w - 10, 27, TRUE);
  if (shellState.currentPage) {
    RECT r = {5, 5, w - 10, h - 49};
    // With FALSE the message turns the control's rectangle, in place, into the area left for a
    // page beside the tabs.
    SendMessageW(shellState.tabControl, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    shellState.currentPage->ResizeZone(r);
  }
}
