/*
 * Takes one accelerator table through its whole life: from a null handle through added entries and
 * searches in both directions to removal of the last entry, which makes the handle null again, and
 * a fresh start from there. The functions get the address of the handle because they change it, so
 * each step relies on the table the step before left behind.
 */
#include "app/settings/accelerators.hpp"
#include <gtest/gtest.h>

namespace {
const int kCtrlF5 = FVIRTKEY | FCONTROL;

TEST(AcceleratorTable, AddFindRemoveDownToNullAndBack) {
  HACCEL table = nullptr;
  int cmd = 0, flags = kCtrlF5, key = VK_F5;
  EXPECT_FALSE(FindAcceleratorEntry(&table, cmd, flags, key));
  ASSERT_TRUE(AddAcceleratorEntry(&table, kCtrlF5, VK_F5, 3000));
  ASSERT_TRUE(AddAcceleratorEntry(&table, kCtrlF5, VK_F5, 3001));  // the same key twice is kept
  ASSERT_TRUE(AddAcceleratorEntry(&table, FVIRTKEY, 'A', 3002));
  EXPECT_EQ(CopyAcceleratorTableW(table, nullptr, 0), 3);

  // A command of 0 asks for the command of the given key; a nonzero one, as below, asks for its
  // flags and key.
  cmd = 0;
  ASSERT_TRUE(FindAcceleratorEntry(&table, cmd, flags, key));
  EXPECT_EQ(cmd, 3000);  // the first one added
  cmd = 3002;
  flags = key = 0;
  ASSERT_TRUE(FindAcceleratorEntry(&table, cmd, flags, key));
  EXPECT_EQ(flags, FVIRTKEY);
  EXPECT_EQ(key, 'A');
  cmd = 0, flags = FVIRTKEY | FCONTROL | FSHIFT, key = VK_F5;  // flags must match exactly
  EXPECT_FALSE(FindAcceleratorEntry(&table, cmd, flags, key));

  EXPECT_FALSE(RemoveAcceleratorEntry(&table, 4242));
  EXPECT_TRUE(RemoveAcceleratorEntry(&table, 3000));
  EXPECT_TRUE(RemoveAcceleratorEntry(&table, 3001));
  EXPECT_TRUE(RemoveAcceleratorEntry(&table, 3002));
  EXPECT_EQ(table, nullptr);
  EXPECT_FALSE(RemoveAcceleratorEntry(&table, 3002));
  ASSERT_TRUE(AddAcceleratorEntry(&table, FVIRTKEY, VK_F1, 1));
  EXPECT_NE(table, nullptr);
  DestroyAcceleratorTable(table);
}
}  // namespace
