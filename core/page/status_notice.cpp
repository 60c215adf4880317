// The status-line notice and what it waits for: the page, the selection and the text length it
// was shown with.
#include "core/page/status_notice.hpp"
#include "core/page/page.hpp"
#include "core/win32/library.hpp"

namespace {
// UI thread: the page the notice is for (never dereferenced, only compared) and what it saw.
struct Notice {
  const Page* page = nullptr;
  int start = 0, end = 0, length = 0;
} notice;

Notice Seen(Page& page) {
  Notice seen;
  seen.page = &page;
  page.GetSelection(seen.start, seen.end);
  seen.length = page.GetTextLength();
  return seen;
}
}  // namespace

void ShowStatusNotice(Page& page, const std::wstring& text) {
  AppContext* context = LibraryContext();
  if (context && context->statusBar) SetWindowTextW(context->statusBar, text.c_str());
  notice = Seen(page);
}

bool StatusNoticeHolds(Page& page) {
  if (notice.page != &page) return false;
  Notice now = Seen(page);
  if (now.start == notice.start && now.end == notice.end && now.length == notice.length) return true;
  EndStatusNotice();
  return false;
}

void EndStatusNotice() { notice = Notice(); }
