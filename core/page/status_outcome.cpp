// The outcome text of the status line and the page state it was told for.
#include "core/page/status_outcome.hpp"
#include "core/page/page.hpp"
#include "core/win32/library.hpp"
#include <memory>

namespace {
// UI thread: the last outcome told, the page it is about and that page's selection and length
// when it was told.
struct Outcome {
  std::weak_ptr<Page> page;
  std::wstring text;
  int start = 0, end = 0, length = 0;
} outcome;

void ReadState(Page& page, int& start, int& end, int& length) {
  page.GetSelection(start, end);
  length = page.GetTextLength();
}
}  // namespace

void ShowStatusOutcome(Page& page, const std::wstring& text) {
  // The status line tells of the page shown; a script's work on another page says nothing there.
  if (!page.zone || !IsWindowVisible(page.zone)) return;
  outcome.page = page.weak_from_this();
  outcome.text = text;
  ReadState(page, outcome.start, outcome.end, outcome.length);
  AppContext* context = LibraryContext();
  if (context && context->statusBar) SetWindowTextW(context->statusBar, text.c_str());
}

bool StandingStatusOutcome(Page& page, std::wstring& text) {
  if (outcome.page.lock().get() != &page) return false;
  int start = 0, end = 0, length = 0;
  ReadState(page, start, end, length);
  if (start != outcome.start || end != outcome.end || length != outcome.length) {
    outcome = Outcome();
    return false;
  }
  text = outcome.text;
  return true;
}
