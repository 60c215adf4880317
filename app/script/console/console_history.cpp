// The console's input history and its walk with Up and Down.
#include "app/script/console/console_history.hpp"
#include <algorithm>

void ConsoleHistory::Record(const std::wstring& line) {
  auto same = std::find(entries_.begin(), entries_.end(), line);
  if (same != entries_.end()) entries_.erase(same);
  entries_.push_back(line);
  if (entries_.size() > kMaxEntries) entries_.erase(entries_.begin());
  position_ = static_cast<int>(entries_.size());
}

std::wstring ConsoleHistory::Up() {
  position_ = std::max(-1, std::min(position_ - 1, static_cast<int>(entries_.size())));
  return Shown();
}

std::wstring ConsoleHistory::Down() {
  position_ = std::min(position_ + 1, static_cast<int>(entries_.size()));
  return Shown();
}

std::wstring ConsoleHistory::Shown() const {
  bool inside = position_ >= 0 && position_ < static_cast<int>(entries_.size());
  return inside ? entries_[position_] : std::wstring();
}
