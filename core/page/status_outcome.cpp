// The outcome text of the status line and the position text it stands ahead of.
#include "core/page/status_outcome.hpp"
#include "core/page/page.hpp"
#include "core/win32/library.hpp"
#include <windows.h>

namespace {
// Owned by the UI thread.
std::wstring outcome;
std::wstring lastPosition;

// A full stop between the outcome and the position, unless the outcome ends in one of its own.
std::wstring Joined(const std::wstring& said, const std::wstring& position) {
  if (said.empty()) return position;
  if (position.empty()) return said;
  wchar_t last = said.back();
  bool ended = last == L'.' || last == L'!' || last == L'?' || last == L':';
  return said + (ended ? L" " : L". ") + position;
}

void Show() {
  AppContext* context = LibraryContext();
  if (context && context->statusBar) SetWindowTextW(context->statusBar, Joined(outcome, lastPosition).c_str());
}
}  // namespace

void SayOnStatusLine(const std::wstring& said) {
  outcome = said;
  Show();
}

void SayOnStatusLine(const Page& page, const std::wstring& said) {
  if (page.zone && IsWindowVisible(page.zone)) SayOnStatusLine(said);
}

void ClearStatusOutcome() {
  if (outcome.empty()) return;
  outcome.clear();
  Show();
}

std::wstring StatusOutcome() { return outcome; }

std::wstring WithStatusOutcome(const std::wstring& position) {
  lastPosition = position;
  return Joined(outcome, position);
}
