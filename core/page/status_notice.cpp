// The status line's notice about a page, and when it stops standing.
#include "core/page/status_notice.hpp"
#include "core/page/page.hpp"
#include "core/win32/library.hpp"
#include <memory>

namespace {
// UI thread: the standing notice and the page's state it was shown in.
struct Notice {
  std::weak_ptr<const Page> page;
  int start = 0, end = 0, length = 0;
  std::wstring text;
};
Notice& Standing() {
  static Notice notice;
  return notice;
}
}  // namespace

void ShowStatusNotice(Page& page, const std::wstring& text) {
  Notice& notice = Standing();
  notice.page = page.weak_from_this();
  page.GetSelection(notice.start, notice.end);
  notice.length = page.GetTextLength();
  notice.text = text;
  AppContext* context = LibraryContext();
  if (context && context->statusBar) SetWindowTextW(context->statusBar, text.c_str());
}

bool StandingStatusNotice(const Page& page, int start, int end, int length, std::wstring& text) {
  Notice& notice = Standing();
  if (notice.text.empty()) return false;
  if (notice.page.lock().get() != &page || notice.start != start || notice.end != end || notice.length != length) {
    notice = Notice();
    return false;
  }
  text = notice.text;
  return true;
}
