/*
 * Finds, adds and removes accelerator entries by copying the table into a vector, since Win32
 * offers no call to change a table itself. Adding and removing build a new table from the edited
 * vector and destroy the old one only once the new one exists. A failed edit therefore leaves the
 * caller's handle and table as they were.
 */
#include "app/settings/accelerators.hpp"
#include <vector>

namespace {
std::vector<ACCEL> entriesOf(HACCEL table) {
  if (!table) return {};
  // Without a buffer the call only returns the number of entries.
  int count = CopyAcceleratorTableW(table, nullptr, 0);
  std::vector<ACCEL> entries(count > 0 ? count : 0);
  if (count > 0) CopyAcceleratorTableW(table, entries.data(), count);
  return entries;
}
}  // namespace

bool FindAcceleratorEntry(HACCEL* table, int& cmd, int& flags, int& key) {
  if (!table) return false;
  for (const ACCEL& a : entriesOf(*table)) {
    // A positive cmd searches by command and fills flags and key; otherwise key and flags must
    // both match exactly, and cmd is filled. Without a match nothing is written.
    if (cmd > 0 ? a.cmd == cmd : (a.key == key && a.fVirt == flags)) {
      if (cmd > 0) {
        flags = a.fVirt;
        key = a.key;
      } else {
        cmd = a.cmd;
      }
      return true;
    }
  }
  return false;
}

bool AddAcceleratorEntry(HACCEL* table, int flags, int key, int cmd) {
  if (!table) return false;
  std::vector<ACCEL> entries = entriesOf(*table);
  if (entries.size() >= 32767) return false;
  entries.push_back(ACCEL{static_cast<BYTE>(flags), static_cast<WORD>(key), static_cast<WORD>(cmd)});
  HACCEL fresh = CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
  if (!fresh) return false;
  if (*table) DestroyAcceleratorTable(*table);
  *table = fresh;
  return true;
}

bool RemoveAcceleratorEntry(HACCEL* table, int cmd) {
  if (!table || !*table) return false;
  std::vector<ACCEL> entries = entriesOf(*table);
  size_t i = 0;
  while (i < entries.size() && entries[i].cmd != cmd) i++;
  if (i == entries.size()) return false;
  // The last entry fills the gap, so order is not kept: removing B from A, B, C, D leaves A, D, C.
  entries[i] = entries.back();
  entries.pop_back();
  // Windows cannot create a table with no entries, so an emptied one becomes a null handle, which
  // AddAcceleratorEntry accepts as a start.
  if (entries.empty()) {
    DestroyAcceleratorTable(*table);
    *table = nullptr;
    return true;
  }
  HACCEL fresh = CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
  if (!fresh) return false;
  DestroyAcceleratorTable(*table);
  *table = fresh;
  return true;
}
