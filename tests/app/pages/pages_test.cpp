// The pages in the tabs, in this process: a main window with the program's window procedure,
// a tab control, a status line and the Format submenus the shell keeps in step.
#include "app/commands/encoding_choice.hpp"
#include "app/pages/dropped_files.hpp"
#include "app/pages/encoding_menu.hpp"
#include "app/pages/page_menus.hpp"
#include "app/host/instance_handover.hpp"
#include "app/host/launch.hpp"
#include "app/shell/main_window.hpp"
#include "app/pages/pages.hpp"
#include "app/host/registries.hpp"
#include "app/host/shell_state.hpp"
#include "app/host/window_events.hpp"
#include "core/text/strings.hpp"
#include "resources/app/command_ids.h"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>
#include <commctrl.h>

namespace {
// Empties the message queue five times with short sleeps between, so that messages which arrive as
// a result of earlier ones are handled as well. The tests call it after changing pages and before
// looking at the title, the tab selection or the menus.
void Pump() {
  MSG message;
  for (int round = 0; round < 5; ++round) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
}

// Builds a small shell around the global shellState for each test and takes it down again. The
// tests share that state and the process, so whatever a test connects or attaches beyond the
// fixture it has to undo itself.
class ShellPages : public testing::Test {
 protected:
  void SetUp() override {
    // The static initialiser runs once per process: a second registration of the same class name
    // would fail, while SetUp runs for every test.
    static bool registered = [] {
      INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TAB_CLASSES};
      InitCommonControlsEx(&icc);
      WNDCLASSEXW wc = {sizeof wc};
      wc.lpfnWndProc = MainWindowProc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"MorviShellPagesTest";
      return RegisterClassExW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    SetAppPaths(L"Morvi++.exe");
    shellState.mainWindow = CreateWindowExW(0, L"MorviShellPagesTest", L"", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    shellState.tabControl = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE, 5, 5, 600, 400,
                                            shellState.mainWindow, nullptr, GetModuleHandleW(nullptr), nullptr);
    shellState.statusBar = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 5, 420, 600, 20,
                                           shellState.mainWindow, nullptr, GetModuleHandleW(nullptr), nullptr);
    shellState.menuBar = CreateMenu();
    formatMenu = CreatePopupMenu();
    encodingMenu = CreatePopupMenu();
    // One item per known encoding with ids counted up from IDM_ENCODING_FIRST (2100), followed by
    // IDM_OTHER_ENCODING (2237). The number of entries is read anew for each test because the list
    // can grow.
    for (size_t i = 0; i < MenuEncodings().size(); ++i) AppendMenuW(encodingMenu, MF_STRING, 2100 + i, L"e");
    AppendMenuW(encodingMenu, MF_STRING, 2237, L"Other...");
    // The encoding submenu becomes position 0 of the Format menu. A popup has no command id of its
    // own, so the tests ask for its state by that position.
    AppendMenuW(formatMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(encodingMenu), L"Encoding");
    AppendMenuW(shellState.menuBar, MF_POPUP, reinterpret_cast<UINT_PTR>(formatMenu), L"Format");
    UseFormatMenu(formatMenu);
    ShowWindow(shellState.mainWindow, SW_SHOW);
  }
  void TearDown() override {
    // Closing a page takes it out of openPages, so the loop walks a copy; iterating the live
    // vector would leave its iterators invalid.
    std::vector<PagePtr> pages = shellState.openPages;
    for (const PagePtr& page : pages) {
      page->SetModified(false);
      page->Close();
    }
    shellState.currentPage.reset();
    DestroyWindow(shellState.mainWindow);
    // Destroying the bar also destroys the submenus attached to it, so the Format and encoding
    // menus need no calls of their own.
    DestroyMenu(shellState.menuBar);
    shellState.mainWindow = shellState.tabControl = shellState.statusBar = nullptr;
    shellState.menuBar = nullptr;
    // The menu handle given in SetUp is no longer valid after the bar is destroyed, so it is
    // withdrawn.
    UseFormatMenu(nullptr);
  }
  HMENU formatMenu = nullptr;
  HMENU encodingMenu = nullptr;
  int CurSel() { return static_cast<int>(SendMessageW(shellState.tabControl, TCM_GETCURSEL, 0, 0)); }
  // A page that is not open gives the size of the list, which matches no tab index.
  int IndexOf(const PagePtr& page) {
    auto& pages = shellState.openPages;
    return static_cast<int>(std::find(pages.begin(), pages.end(), page) - pages.begin());
  }
};

std::wstring Title() {
  wchar_t title[256] = {};
  GetWindowTextW(shellState.mainWindow, title, 256);
  return title;
}
}  // namespace

TEST_F(ShellPages, UntitledNumbersAreNeverReusedAndUnknownTypesOpenNothing) {
  // The count runs on for the whole process, so the expected names are relative to it. Starting
  // from 4, the pages are Untitled 5 and 6, and the one opened after both are closed is Untitled
  // 7.
  int before = UntitledCount();
  PagePtr a = NewPage(true, "text");
  PagePtr b = NewPage(true, "text");
  Pump();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->name, L"Untitled " + std::to_wstring(before + 1));
  EXPECT_EQ(b->name, L"Untitled " + std::to_wstring(before + 2));
  EXPECT_EQ(shellState.currentPage, b);
  EXPECT_EQ(Title(), b->name + L" - Morvi++");
  // An unknown type must not use up a number either: the last check expects before + 3, not before
  // + 4.
  EXPECT_FALSE(NewPage(true, "nothing"));
  EXPECT_EQ(shellState.openPages.size(), 2u);
  a->Close();
  b->Close();
  Pump();
  EXPECT_TRUE(shellState.openPages.empty());
  EXPECT_EQ(Title(), L"Morvi++ Alpha 10.2");
  EXPECT_EQ(NewPage(true, "text")->name, L"Untitled " + std::to_wstring(before + 3));
}

TEST_F(ShellPages, AVetoedTabChangeLeavesTabAndPageInStep) {
  PagePtr a = NewPage(true, "text"), b = NewPage(true, "text");
  Pump();
  ASSERT_EQ(shellState.currentPage, b);
  // A handler that answers false refuses to let its page be left.
  auto veto = b->queryDeactivate.connect([](PagePtr) { return false; });
  // b is the last of two tabs, so one step forward wraps around to a.
  SelectTabByOffset(1);
  Pump();
  EXPECT_EQ(shellState.currentPage, b);
  // The page alone is not enough: the tab control has a selection of its own, which could have
  // moved although the page stayed.
  EXPECT_EQ(CurSel(), IndexOf(b));
  veto.disconnect();
  SelectTabByOffset(1);
  Pump();
  EXPECT_EQ(shellState.currentPage, a);
  EXPECT_EQ(CurSel(), IndexOf(a));
}

TEST_F(ShellPages, ClosingAnotherPageKeepsTheCurrentOneAndItsTab) {
  PagePtr a = NewPage(true, "text"), b = NewPage(true, "text"), c = NewPage(true, "text");
  Pump();
  // TCM_SETCURFOCUS sends the selection notifications to the parent as a click does; TCM_SETCURSEL
  // would change the tab silently and the page would not follow.
  SendMessageW(shellState.tabControl, TCM_SETCURFOCUS, 1, 0);
  Pump();
  ASSERT_EQ(shellState.currentPage, b);
  a->Close();
  Pump();
  EXPECT_EQ(shellState.currentPage, b);
  // With a gone, b moves from index 1 to 0, and the selection has to move with it.
  EXPECT_EQ(CurSel(), 0);
  // Closing the current last tab selects the new last one.
  SendMessageW(shellState.tabControl, TCM_SETCURFOCUS, 1, 0);
  Pump();
  ASSERT_EQ(shellState.currentPage, c);
  c->Close();
  Pump();
  EXPECT_EQ(shellState.currentPage, b);
  EXPECT_EQ(CurSel(), 0);
}

TEST_F(ShellPages, EventsChooseTheTypeSeePagesOpenAndRewriteTheTitle) {
  std::wstring dir = ScratchDir();
  WriteBytes(dir + L"\\t.txt", "x");
  int opened = 0;
  // The flag marks pages made by this factory; finding it on the opened page later proves that the
  // handler's answer chose the type.
  RegisterPageFactory("special", [] {
    Page* page = new Page();
    page->flags |= PF_NO_FIND;
    return page;
  });
  auto type = windowEvents.pageBeforeOpen.connect([](const std::wstring&) { return TextResult(L"special"); });
  auto seen = windowEvents.pageOpened.connect([&](PagePtr) { ++opened; });
  auto title = windowEvents.title.connect([](const std::wstring& t) { return TextResult(L"[" + t + L"]"); });
  PagePtr page = OpenFileAsPage(dir + L"\\t.txt", 0);
  Pump();
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->flags & PF_NO_FIND);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Title(), L"[t.txt - Morvi++]");
  // The same file again, in another letter case: the open page, no second one.
  EXPECT_EQ(OpenFileAsPage(dir + L"\\T.TXT", 0), page);
  EXPECT_EQ(shellState.openPages.size(), 1u);
  // The events are global and one handler refers to the local counter, so the connections must end
  // before this test does.
  type.disconnect();
  seen.disconnect();
  title.disconnect();
  // A type without a factory leaves the file unopened.
  auto none = windowEvents.pageBeforeOpen.connect([](const std::wstring&) { return TextResult(L"none"); });
  // A second file is needed because t.txt is still open and would be answered with its existing
  // page, without asking for a type.
  WriteBytes(dir + L"\\u.txt", "y");
  EXPECT_FALSE(OpenFileAsPage(dir + L"\\u.txt", 0));
  none.disconnect();
}

TEST_F(ShellPages, AnEncodingOutsideTheMenuGetsItsItemBeforeOther) {
  PagePtr page = NewPage(true, "text");
  Pump();
  size_t before = MenuEncodings().size();
  int items = GetMenuItemCount(encodingMenu);
  // 850 must not be in the list yet, or no item would be added.
  page->SetEncoding(850);
  ASSERT_EQ(MenuEncodings().size(), before + 1);
  EXPECT_EQ(MenuEncodings().back(), 850);
  EXPECT_EQ(GetMenuItemCount(encodingMenu), items + 1);
  // With 5 encodings there were 6 items: the new one takes position 5 with id 2105, and Other
  // moves from position 5 to 6, which is the old item count.
  EXPECT_EQ(GetMenuItemID(encodingMenu, static_cast<int>(before)), 2100u + before);
  EXPECT_EQ(GetMenuItemID(encodingMenu, items), 2237u);
  EXPECT_TRUE(GetMenuState(encodingMenu, static_cast<UINT>(before), MF_BYPOSITION) & MF_CHECKED);
  page->SetEncoding(850);  // already there: no second item
  EXPECT_EQ(MenuEncodings().size(), before + 1);
}

// The menu bar shows what the availability table decides for the current page, and a shortcut
// of a greyed command does nothing (the scripts' MenuItem.enabled reads the same menu state).
TEST_F(ShellPages, TheMenusAndShortcutsFollowTheCurrentPage) {
  HMENU edit = CreatePopupMenu();
  AppendMenuW(edit, MF_STRING, IDM_SAVE, L"Save");
  AppendMenuW(edit, MF_STRING, IDM_MARK_POSITION, L"Mark");
  AppendMenuW(shellState.menuBar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), L"Edit");
  // The bar must be attached to the window: TranslateAcceleratorW looks the command up in the
  // window's menu and sends no WM_COMMAND when the item is greyed.
  SetMenu(shellState.mainWindow, shellState.menuBar);
  ACCEL entry = {FVIRTKEY, VK_F9, IDM_MARK_POSITION};
  HACCEL shortcuts = CreateAcceleratorTableW(&entry, 1);
  // The key counts as translated whether or not the command is greyed, so only markPosition shows
  // if it ran. The command is sent, not posted, and is finished on return, so no Pump is needed
  // afterwards.
  auto pressF9 = [&] {
    MSG key = {shellState.mainWindow, WM_KEYDOWN, VK_F9, 0};
    EXPECT_TRUE(TranslateAcceleratorW(shellState.mainWindow, shortcuts, &key));
  };
  auto greyed = [&](HMENU menu, UINT item, UINT by) {
    // GetMenuState gives -1 for a missing item, which would read as greyed; the checks that expect
    // an item not to be greyed also prove that it is there.
    return (GetMenuState(menu, item, by) & (MF_GRAYED | MF_DISABLED)) != 0;
  };
  PagePtr refusing = NewPage(true, "text");
  PagePtr plain = NewPage(true, "text");
  Pump();
  // As a page type of an extension refuses them; the menus follow at its activation.
  refusing->flags |= PF_NO_MARK | PF_NO_ENCODING_MENU;
  SelectTabByOffset(-1);
  Pump();
  ASSERT_EQ(shellState.currentPage, refusing);
  refusing->SetText(L"abc");
  refusing->SetCurrentPosition(2);
  // The mark differs from the caret at 2, so a command that ran in spite of the greyed item would
  // show as 2.
  refusing->markPosition = 0;
  EXPECT_TRUE(greyed(shellState.menuBar, IDM_MARK_POSITION, MF_BYCOMMAND));
  EXPECT_TRUE(greyed(formatMenu, 0, MF_BYPOSITION));
  EXPECT_FALSE(greyed(shellState.menuBar, IDM_SAVE, MF_BYCOMMAND));
  pressF9();
  EXPECT_EQ(refusing->markPosition, 0);
  // The other page allows the mark: the same key marks the caret.
  SelectTabByOffset(1);
  Pump();
  ASSERT_EQ(shellState.currentPage, plain);
  plain->SetText(L"abc");
  plain->SetCurrentPosition(2);
  EXPECT_FALSE(greyed(shellState.menuBar, IDM_MARK_POSITION, MF_BYCOMMAND));
  EXPECT_FALSE(greyed(formatMenu, 0, MF_BYPOSITION));
  pressF9();
  EXPECT_EQ(plain->markPosition, 2);
  // No page: every command of a page is greyed.
  plain->Close();
  refusing->Close();
  Pump();
  EXPECT_TRUE(greyed(shellState.menuBar, IDM_SAVE, MF_BYCOMMAND));
  EXPECT_TRUE(greyed(shellState.menuBar, IDM_MARK_POSITION, MF_BYCOMMAND));
  EXPECT_TRUE(greyed(formatMenu, 0, MF_BYPOSITION));
  DestroyAcceleratorTable(shortcuts);
  // A window destroys the menu attached to it, so the bar is detached here and left for TearDown
  // to destroy.
  SetMenu(shellState.mainWindow, nullptr);
}
