// The console's history of entered lines for the Up and Down keys: oldest first, at most 50
// entries, no two equal. Pure; the console window keeps one for the whole run.
#pragma once
#include <string>
#include <vector>

class ConsoleHistory {
 public:
  enum { kMaxEntries = 50 };
  // An equal entry moves to the newest place; the oldest goes beyond the limit. The position
  // goes below the newest entry.
  void Record(const std::wstring& line);
  // The text the input line shows after Up: from the newest entry towards the oldest, then the
  // empty line, where it stays.
  std::wstring Up();
  // After Down: back towards the newest entry, then the empty line.
  std::wstring Down();

  const std::vector<std::wstring>& entries() const { return entries_; }
  // -1 above the oldest entry, the number of entries below the newest.
  int position() const { return position_; }

 private:
  std::wstring Shown() const;
  std::vector<std::wstring> entries_;
  int position_ = 0;
};
