// The menu work of script menu items on a menu of the test: ids of their own, removal of items
// and whole submenus with their commands and shortcuts, items that are gone, and groups that
// no page would hold.
#include "app/host/host_context.hpp"
#include "app/script/menu_item/py_menu_item_native.hpp"
#include "app/host/registries.hpp"
#include "app/host/shell_state.hpp"
#include "app/settings/accelerators.hpp"
#include "core/page/page_group.hpp"
#include <gtest/gtest.h>

namespace {
class ScriptMenuItems : public testing::Test {
 protected:
  void SetUp() override { parent.submenu = CreateMenu(); }
  void TearDown() override { DestroyMenu(parent.submenu); }
  static MenuItemAddition Addition(const std::wstring& label, const std::wstring& accelerator = L"") {
    MenuItemAddition addition;
    addition.label = label;
    addition.accelerator = accelerator;
    return addition;
  }
  MenuItemRef Add(const std::wstring& label, bool submenu = false) {
    MenuItemAddition addition = Addition(label);
    addition.submenu = submenu;
    MenuItemRef added;
    EXPECT_TRUE(AddMenuItem(parent, addition, added));
    return added;
  }
  // The first id a new command would get.
  static int NextFreeId() {
    int id = RegisterEmptyCommand();
    RemoveCommand(id);
    return id;
  }
  static bool Bound(int id) {
    int flags = 0, key = 0;
    return FindAcceleratorEntry(appContext.accelTable, id, flags, key);
  }
  MenuItemRef parent;
};

TEST_F(ScriptMenuItems, ItemsWithoutActionsHaveIdsOfTheirOwnUntilRemoved) {
  MenuItemRef a = Add(L"A"), b = Add(L"B"), c = Add(L"C");
  EXPECT_GE(a.id, 3000u);
  EXPECT_NE(a.id, b.id);
  EXPECT_EQ(MenuItemAction(a).get(), nullptr);
  RemoveMenuItem(a);
  EXPECT_EQ(FindCommand(static_cast<int>(a.id)), nullptr);
  // The object of a removed item reaches nothing, not even the item that moved to its place.
  SetMenuItemLabel(a, L"ghost");
  SetMenuItemEnabled(a, false);
  RemoveMenuItem(a);
  EXPECT_EQ(MenuItemLabel(b), L"B");
  EXPECT_EQ(GetMenuItemCount(parent.submenu), 2);
  EXPECT_EQ(MenuItemLabel(a), L"");
  EXPECT_EQ(NextFreeId(), static_cast<int>(a.id));
  RemoveMenuItem(b);
  RemoveMenuItem(c);
}

TEST_F(ScriptMenuItems, RemovingASubmenuReleasesEverythingUnderIt) {
  MenuItemRef sub = Add(L"S", true);
  MenuItemAddition addition = Addition(L"X", L"Ctrl+Shift+F11");
  MenuItemRef x;
  ASSERT_TRUE(AddMenuItem(sub, addition, x));
  EXPECT_EQ(MenuItemLabel(x), L"X");
  EXPECT_EQ(MenuItemAccelerator(x), L"Ctrl+Shift+F11");
  EXPECT_TRUE(Bound(static_cast<int>(x.id)));
  RemoveMenuItem(sub);
  EXPECT_EQ(GetMenuItemCount(parent.submenu), 0);
  EXPECT_EQ(FindCommand(static_cast<int>(x.id)), nullptr);
  EXPECT_FALSE(Bound(static_cast<int>(x.id)));
}

TEST_F(ScriptMenuItems, AGroupNoPageWouldHoldAddsNothing) {
  ASSERT_FALSE(shellState.currentPage);
  bool unheld = false;
  EXPECT_FALSE(ScriptGroup(L"lonely", true, unheld));  // shortcuts are refused the same way
  EXPECT_TRUE(unheld);
  EXPECT_FALSE(ScriptGroup(L"", false, unheld));
  EXPECT_FALSE(unheld);
  int next = NextFreeId();
  MenuItemAddition addition = Addition(L"Lost", L"Ctrl+Shift+F12");
  addition.group = L"lonely";
  MenuItemRef added;
  EXPECT_FALSE(AddMenuItem(parent, addition, added));
  addition.group.clear();
  addition.specific = true;  // no page is current: the item stands on its own
  EXPECT_TRUE(AddMenuItem(parent, addition, added));
  EXPECT_EQ(GetMenuItemCount(parent.submenu), 1);
  EXPECT_EQ(static_cast<int>(added.id), next);
  RemoveMenuItem(added);
}
}  // namespace
