/*
 * Checks that a page's groups put their script-made menu items into a shared menu and take them
 * out again as pages are shown, hidden, changed or destroyed. The fixture builds a small menu, and
 * Group adds a command and a nested submenu to it and registers both with a named group. Tests
 * then compare the menu's labels with the expected list. Command ids given back on destruction are
 * gathered in released through the context's removeCommand hook.
 */
#include "core/page/page_group.hpp"
#include "core/win32/menu_text.hpp"
#include "tests/support/page_fixture.hpp"
#include <algorithm>
#include <vector>

namespace {
// Filled by RecordRelease, a plain function with no access to the fixture. SetUp empties it so
// that one test's ids do not reach the next.
std::vector<int> released;
bool RecordRelease(int id) {
  released.push_back(id);
  return true;
}

std::vector<std::wstring> Labels(HMENU menu) {
  std::vector<std::wstring> labels;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) labels.push_back(GetMenuStringW(menu, i, MF_BYPOSITION));
  return labels;
}
}  // namespace

class PageGroups : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    released.clear();
    PageTestContext().removeCommand = RecordRelease;
    menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 100, L"First");
    AppendMenuW(menu, MF_STRING, 101, L"Last");
  }
  void TearDown() override {
    DestroyMenu(menu);
    PageTestContext().removeCommand = nullptr;
    PageTest::TearDown();
  }
  // A group with one command item at position 1 and a submenu (with a nested submenu) at 2,
  // added the way script menu items add theirs: first into the menu, then into the group.
  std::shared_ptr<PageGroup> Group(const std::wstring& name) {
    std::shared_ptr<PageGroup> group = PageGroup::getGroup(name);
    // The command must go in before the submenu: inserted at 1 and then 2, they land between First
    // and Last, and AddMenu is told the same positions.
    InsertMenuW(menu, 1, MF_BYPOSITION | MF_STRING, 3001, L"Script item");
    SetMenuName(menu, 3001, 0, L"item");
    group->AddMenu(L"item", menu, 3001, 1, 0);
    HMENU sub = CreatePopupMenu(), nested = CreatePopupMenu();
    AppendMenuW(nested, MF_STRING, 3004, L"Deep");
    AppendMenuW(sub, MF_STRING, 3002, L"Inner");
    AppendMenuW(sub, MF_SEPARATOR, 3003, nullptr);
    AppendMenuW(sub, MF_POPUP, reinterpret_cast<UINT_PTR>(nested), L"Nested");
    InsertMenuW(menu, 2, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"Script menu");
    // A popup item has no command id, so its handle identifies it. Window system handles use only
    // 32 significant bits, so the cast to unsigned loses nothing.
    group->AddMenu(L"", menu, static_cast<unsigned>(reinterpret_cast<UINT_PTR>(sub)), 2, MF_POPUP);
    submenu = sub;
    return group;
  }
  HMENU menu = nullptr;
  HMENU submenu = nullptr;
};

TEST_F(PageGroups, OneLiveGroupPerName) {
  std::shared_ptr<PageGroup> a = PageGroup::getGroup(L"Page@tests");
  EXPECT_EQ(PageGroup::getGroup(L"Page@tests"), a);
  PageGroup* old = a.get();
  a->accelerators = CreateAcceleratorTableW(nullptr, 0);
  a.reset();
  std::shared_ptr<PageGroup> b = PageGroup::getGroup(L"Page@tests");
  EXPECT_TRUE(b->entries.empty());
  EXPECT_EQ(b->accelerators, nullptr);
  (void)old;
}

TEST_F(PageGroups, HidingAndShowingPutsItemsBackWithLabelsAndNames) {
  std::shared_ptr<PageGroup> group = Group(L"g1");
  PagePtr page = NewPage();
  page->AddPageGroup(group);  // already in the menus: not shown twice
  EXPECT_EQ(Labels(menu), (std::vector<std::wstring>{L"First", L"Script item", L"Script menu", L"Last"}));
  page->HideZone();
  EXPECT_EQ(Labels(menu), (std::vector<std::wstring>{L"First", L"Last"}));
  EXPECT_EQ(GetMenuItemCount(submenu), 3);  // taken out, not destroyed
  RECT r = {0, 0, 300, 200};
  page->ShowZone(r);
  EXPECT_EQ(Labels(menu), (std::vector<std::wstring>{L"First", L"Script item", L"Script menu", L"Last"}));
  // The name is kept apart from the label, so putting the item back has to restore both.
  EXPECT_EQ(GetMenuName(menu, 3001, 0), L"item");
  EXPECT_EQ(GetSubMenu(menu, 2), submenu);
  EXPECT_EQ(PageGroup::FindGroupContainingMenu(menu, 3001), group);
  EXPECT_EQ(PageGroup::FindGroupContainingMenu(menu, 100), nullptr);
  EXPECT_NE(group->ContainsMenu(std::wstring(L"item")), nullptr);
  EXPECT_EQ(group->ContainsMenu(std::wstring(L"Item")), nullptr);
  // The test still holds the group, so the items leave because the page lets go of it, not because
  // the group is destroyed.
  page->RemovePageGroup(group);
  EXPECT_EQ(Labels(menu), (std::vector<std::wstring>{L"First", L"Last"}));
  page->RemovePageGroup(group);  // not held: nothing
  EXPECT_TRUE(page->groups.empty());
}

TEST_F(PageGroups, AGroupHeldByTwoPagesIsShownOnce) {
  std::shared_ptr<PageGroup> group = Group(L"shared");
  PagePtr a = NewPage(), b = NewPage();
  a->AddPageGroup(group);
  b->AddPageGroup(group);
  b->AddPageGroup(PageGroup::getGroup(L"shared"));
  // Two plain items and the group's two; adding the group three times put in no duplicates.
  EXPECT_EQ(GetMenuItemCount(menu), 4);
  RECT r = {0, 0, 300, 200};
  a->ShowZone(r);
  b->ShowZone(r);
  EXPECT_EQ(GetMenuItemCount(menu), 4);
  a->HideZone();
  b->HideZone();  // already out: the saved labels stay
  // One page coming back is enough to restore the items, though both had hidden them.
  b->ShowZone(r);
  EXPECT_EQ(Labels(menu), (std::vector<std::wstring>{L"First", L"Script item", L"Script menu", L"Last"}));
}

TEST_F(PageGroups, ADestroyedGroupLeavesNoItemAndReleasesEveryId) {
  {
    std::shared_ptr<PageGroup> group = Group(L"doomed");
    PagePtr page = NewPage();
    page->AddPageGroup(group);
  }
  EXPECT_EQ(Labels(menu), (std::vector<std::wstring>{L"First", L"Last"}));
  // Sorted because the order of release does not matter. The ids include the separator and the
  // item in the nested submenu, so the whole tree must be walked.
  std::sort(released.begin(), released.end());
  EXPECT_EQ(released, (std::vector<int>{3001, 3002, 3003, 3004}));
  EXPECT_FALSE(IsMenu(submenu));
  // A hidden group dies the same way.
  released.clear();
  {
    std::shared_ptr<PageGroup> group = Group(L"hidden");
    PagePtr page = NewPage();
    page->AddPageGroup(group);
    page->HideZone();
  }
  // While hidden, the submenu belongs to no menu, so the group itself has to find and release its
  // ids.
  EXPECT_EQ(GetMenuItemCount(menu), 2);
  EXPECT_EQ(released.size(), 4u);
}
