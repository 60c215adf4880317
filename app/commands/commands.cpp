// The dispatcher's table of command ids: files, edits, find, the Format menu, marks, recent
// files, windows and tabs, the About box and script commands.
#include "app/commands/commands.hpp"
#include "app/commands/about_box.hpp"
#include "app/pages/encoding_menu.hpp"
#include "app/settings/config.hpp"
#include "app/commands/encoding_choice.hpp"
#include "app/settings/font_file.hpp"
#include "app/pages/dropped_files.hpp"
#include "app/pages/pages.hpp"
#include "app/pages/open_problems.hpp"
#include "app/commands/quick_jump.hpp"
#include "app/host/registries.hpp"
#include "app/host/shell_state.hpp"
#include "app/settings/recent_files.hpp"
#include "app/settings/translation.hpp"
#include "core/win32/clipboard.hpp"
#include "core/dialogs/dialogs.hpp"
#include "core/page/page_reindent.hpp"
#include "core/text/strings.hpp"
#include "core/dialogs/task_dialog.hpp"
#include "resources/app/command_ids.h"
#include <commctrl.h>
#include <shellapi.h>

namespace {
// Turns a command id into work on the current page, the window or the program. HandleCommand first
// tests the id ranges, where the offset from the range's base selects the entry or value (script
// ids go to RunCommand whole), and then switches over the single ids. Branches that test for a
// page still answer true without one. Longer commands have functions of their own: ShowOpenDialog
// passes the dialog's answer through OpenDialogPaths to OpenFileAsPage, and SetConsoleShower fills
// the variable the console command calls through.
ConsoleShower consoleShower = nullptr;

// path must not refer into the recent list itself, since RemoveFromRecentFiles changes that list
// while path is in use; HandleCommand passes its own copy. A file that is already open is only
// shown, without the check for a gone file.
void OpenRecentFile(const std::wstring& path) {
  if (PagePtr page = FindOpenPage(path)) {
    ShowOpenPage(page, 0, 0);
    return;
  }
  // A gone file would open as an empty page, as if its content had been lost.
  if (ReportGoneFile(path)) {
    RemoveFromRecentFiles(path);
    return;
  }
  OpenFileAsPage(path, 0);
}

// Files copied in a file manager open as if dropped; otherwise the page pastes text.
void Paste(const PagePtr& page) {
  if (IsClipboardFormatAvailable(CF_HDROP) && OpenClipboard(shellState.mainWindow)) {
    // The handle belongs to the clipboard, so names and point are read before CloseClipboard. The
    // files are opened after it, so that other programs are not kept from the clipboard meanwhile.
    // Without a handle the page pastes as usual.
    HDROP drop = static_cast<HDROP>(GetClipboardData(CF_HDROP));
    std::vector<std::wstring> names;
    POINT point = {};
    if (drop) {
      names = GetHDROPFiles(drop);
      DragQueryPoint(drop, &point);
    }
    CloseClipboard();
    if (drop) {
      HandleDroppedFiles(names, point);
      return;
    }
  }
  if (page) page->Paste();
}

void ChangeIndentation(const PagePtr& page, int mode) {
  // The old mode is read before it is overwritten, because PageReplaceIndent needs both. The new
  // mode stays whatever the answer is; only answer 0 has the existing indentation replaced. page
  // must not be null.
  int old = page->indentationMode;
  page->SetIndentationMode(mode);
  int answer = MessageBox2(shellState.mainWindow, Translate("Indentation"), Translate("Indentation"),
                           Translate("Replace existing indentations?"),
                           {Translate("&Replace"), Translate("Do&n't replace")}, MB2_ICON_WARNING, 0);
  if (answer == 0) PageReplaceIndent(page, old, mode);
}
}  // namespace

// A null shower brings the beep back.
void SetConsoleShower(ConsoleShower shower) { consoleShower = shower; }

void ShowOpenDialog(int flags) {
  std::wstring initial = shellState.currentPage ? shellState.currentPage->file : std::wstring();
  bool readOnly = false;
  std::wstring result =
      OpenFilesDialog(shellState.mainWindow, initial, Translate("Open"), OpenDialogFilters(), readOnly);
  if (result.empty()) return;
  std::vector<std::wstring> paths = OpenDialogPaths(result);
  for (const std::wstring& path : paths) {
    // Another instance or process would not know the page is to be read-only: it opens here.
    PagePtr page = OpenFileAsPage(path, readOnly ? 0 : flags);
    if (page && readOnly) page->SetReadOnly(true);
  }
}

std::wstring OpenDialogFilters() {
  return Translate("Text files") + L" (*.txt)|*.txt|" + Translate("All files") + L" (*.*)|*.*";
}

std::vector<std::wstring> OpenDialogPaths(const std::wstring& answer) {
  // '|' cannot occur in a Windows file name, so an answer without one is a single path.
  // "C:\docs|a.txt|b.txt" gives "C:\docs\a.txt" and "C:\docs\b.txt".
  if (answer.find(L'|') == std::wstring::npos) return {answer};
  std::vector<std::wstring> parts = splitAny(answer, std::wstring(L"|"), false);
  std::wstring folder = parts[0];
  // A drive root already ends with its backslash.
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  std::vector<std::wstring> paths;
  for (size_t i = 1; i < parts.size(); i++) paths.push_back(folder + parts[i]);
  return paths;
}

bool HandleCommand(HWND, int id) {
  // Read once, so the whole command works on the page that was current when it began, even if a
  // dialog lets another one become current.
  const PagePtr page = shellState.currentPage;
  if (id >= IDM_SCRIPT_FIRST && id <= IDM_SCRIPT_LAST) {
    RunCommand(id);
    return true;
  }
  if (id >= IDM_RECENT_FILE_FIRST && id <= IDM_RECENT_FILE_LAST) {
    size_t index = id - IDM_RECENT_FILE_FIRST;
    std::wstring path;
    if (index >= kMaxRecentFilesMenu || !RecentFileAt(index, path)) return false;
    OpenRecentFile(path);
    return true;
  }
  if (id >= IDM_ENCODING_FIRST && id < IDM_LINE_ENDING_FIRST) {
    size_t index = id - IDM_ENCODING_FIRST;
    // An id past the end of the menu's list is no command; a valid one without a page is handled
    // and does nothing.
    if (index >= MenuEncodings().size()) return false;
    if (page) ChangeEncoding(page, MenuEncodings()[index]);
    return true;
  }
  if (id >= IDM_LINE_ENDING_FIRST && id <= IDM_LINE_ENDING_FIRST + 4) {
    if (page) page->SetLineEnding(id - IDM_LINE_ENDING_FIRST);
    return true;
  }
  // The indentation modes are 0 (tabs) to 8 spaces.
  if (id >= IDM_INDENTATION_TABS && id <= IDM_INDENTATION_TABS + 9) {
    int mode = id - IDM_INDENTATION_TABS;
    if (page && mode <= 8) ChangeIndentation(page, mode);
    return true;
  }
  if (id >= IDM_TAB_WIDTH_BASE + 1 && id <= IDM_TAB_WIDTH_BASE + 8) {
    if (page) page->SetTabWidth(id - IDM_TAB_WIDTH_BASE);
    return true;
  }
  switch (id) {
    case IDM_NEW_TEXT: NewPage(true, "text"); return true;
    // The setting can override the command: with instanceMode 0 this one passes 1 and the next one
    // 2, with 1 both pass 1, and with 2 both pass 2.
    case IDM_OPEN: ShowOpenDialog(GetConfigInt("instanceMode", 0) == 2 ? 2 : 1); return true;
    case IDM_OPEN_NEW_INSTANCE: ShowOpenDialog(GetConfigInt("instanceMode", 0) == 1 ? 1 : 2); return true;
    case IDM_SAVE:
    case IDM_SAVE_AS:
      if (page) {
        page->Save(id == IDM_SAVE_AS);
        AddToRecentFiles(page->file);
      }
      return true;
    case IDM_CLOSE:
      if (page) page->Close();
      return true;
    // Sent, not posted: the window has dealt with WM_CLOSE before this returns.
    case IDM_EXIT: SendMessageW(shellState.mainWindow, WM_CLOSE, 0, 0); return true;
    case IDM_RELOAD: ReloadCurrentPage(page); return true;
    case IDM_NEXT_WINDOW: CycleWindows(1); return true;
    case IDM_PREVIOUS_WINDOW: CycleWindows(-1); return true;
    case IDM_ABOUT: ShowAboutBox(); return true;
    case IDM_COPY:
      if (page) page->Copy();
      return true;
    case IDM_CUT:
      if (page) page->Cut();
      return true;
    // Called without a page too, since copied files can be opened when no page is there.
    case IDM_PASTE: Paste(page); return true;
    case IDM_UNDO:
      if (page) page->Undo();
      return true;
    case IDM_REDO:
      if (page) page->Redo();
      return true;
    case IDM_SELECT_ALL:
      if (page) page->SelectAll();
      return true;
    case IDM_FIND:
      if (page) page->FindDialog();
      return true;
    case IDM_FIND_NEXT:
      if (page) page->FindNext();
      return true;
    case IDM_FIND_PREVIOUS:
      if (page) page->FindPrev();
      return true;
    case IDM_REPLACE:
      if (page) page->FindReplaceDialog();
      return true;
    case IDM_GO_TO:
      if (page) page->GoToDialog();
      return true;
    case IDM_AUTO_LINE_BREAK:
      if (page) page->SetAutoLineBreak(!(page->flags & PF_AUTO_LINE_BREAK));
      return true;
    case IDM_NEXT_TAB: SelectTabByOffset(1); return true;
    case IDM_PREVIOUS_TAB: SelectTabByOffset(-1); return true;
    case IDM_MARK_POSITION:
      if (page) page->markPosition = page->GetCurrentPosition();
      return true;
    case IDM_SELECT_TO_MARK:
      if (page) {
        int start = 0, end = 0;
        page->GetSelection(start, end);
        // Only the end of the present selection counts: with the mark at 10 and 20 to 25 selected,
        // the new selection is 10 to 25.
        page->SetSelection(page->markPosition, end);
      }
      return true;
    case IDM_GO_TO_MARK:
      if (page) page->SetCurrentPosition(page->markPosition);
      return true;
    case IDM_FONT: ChooseAppFont(); return true;
    case IDM_OTHER_ENCODING: ChooseOtherEncoding(); return true;
    case IDM_QUICK_JUMP: ShowQuickJump(); return true;
    case IDM_CONSOLE:
      if (consoleShower)
        consoleShower();
      else
        MessageBeep(MB_OK);
      return true;
  }
  return false;
}
