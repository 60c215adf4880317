/*
 * Changes a page's attributes and writes its status line. Each setter stores the new value first
 * and then calls attrChange, so a handler sees the page already changed; a rejected value returns
 * before either step. A shared_ptr must already own the page, because shared_from_this needs one.
 */
#include "core/text/encoding.hpp"
#include "core/win32/library.hpp"
#include "core/page/page_internal.hpp"
#include "core/text/status_text.hpp"
#include "core/page/status_outcome.hpp"

// file keeps its path, and the next LoadFile derives name from that path again.
void Page::SetName(const std::wstring& newName) {
  name = newName;
  PagePtr self = shared_from_this();
  attrChange(self, PA_NAME, morvi_any(name));
}

void Page::SetEncoding(int newEncoding) {
  // An encoding the page cannot write in would make every later save fail or lose text.
  bool ok = false;
  ConvertToEncoding(L"A\r\n", newEncoding, &ok);
  if (!ok) return;
  encoding = newEncoding;
  PagePtr self = shared_from_this();
  attrChange(self, PA_ENCODING, morvi_any(encoding));
}

void Page::SetLineEnding(int code) {
  if (code < LE_CRLF || code > LE_LS) return;
  lineEnding = code;
  PagePtr self = shared_from_this();
  attrChange(self, PA_LINE_ENDING, morvi_any(lineEnding));
}

void Page::SetIndentationMode(int mode) {
  // 0 stands for tabs, 1 to 8 for that many spaces. Unlike LoadData, this leaves tabWidth alone.
  if (mode < 0 || mode > 8) return;
  indentationMode = mode;
  PagePtr self = shared_from_this();
  attrChange(self, PA_INDENTATION, morvi_any(indentationMode));
}

void Page::SetTabWidth(int width) {
  if (width < 1 || width > 8) return;
  tabWidth = width;
  // Tab stops are measured in quarters of an average character width: a width of 4 gives 16.
  int stop = width * 4;
  SendMessageW(zone, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
  InvalidateRect(zone, nullptr, TRUE);
  PagePtr self = shared_from_this();
  attrChange(self, PA_TAB_WIDTH, morvi_any(tabWidth));
}

void Page::SetAutoLineBreak(bool on) {
  if (((flags & PF_AUTO_LINE_BREAK) != 0) == on) return;
  if (on)
    flags |= PF_AUTO_LINE_BREAK;
  else
    flags &= ~static_cast<PageFlags>(PF_AUTO_LINE_BREAK);
  // An edit control's wrapping is fixed at creation, so the zone is rebuilt; the modified state is
  // read before that and restored after.
  bool modified = IsModified();
  AppContext* context = LibraryContext();
  HWND parent = context && context->tabControl ? context->tabControl : (zone ? GetParent(zone) : nullptr);
  CreateZone(parent, true);
  SetModified(modified);
  if (flags & PF_READ_ONLY) SendMessageW(zone, EM_SETREADONLY, TRUE, 0);
  PagePtr self = shared_from_this();
  attrChange(self, PA_AUTO_LINE_BREAK, morvi_any(on));
}

void Page::UpdateStatusBar(HWND statusBar) {
  std::wstring told;
  // A standing outcome, such as a failed search, takes precedence, and the status handler is then
  // not asked.
  if (StandingStatusOutcome(*this, told)) {
    SetWindowTextW(statusBar, told.c_str());
    return;
  }
  int start = 0, end = 0;
  GetSelection(start, end);
  int line = GetLineOfPos(start);
  // Both are zero-based: offset 12 on a line starting at 10 gives 2, shown as Col 3.
  int column = start - GetLineStartIndex(line);
  std::wstring text;
  if (start == end) {
    text = CaretStatusText(PageTranslate("Li %d, Col %d.\t%d%%, %d lines"), line + 1, column + 1, start,
                           GetTextLength(), GetLineCount());
  } else {
    int line2 = GetLineOfPos(end);
    int column2 = end - GetLineStartIndex(line2);
    text = SelectionStatusText(PageTranslate("Li %d, Col %d to Li %d, Col %d"), line + 1, column + 1, line2 + 1,
                               column2 + 1);
  }
  PagePtr self = shared_from_this();
  if (TextResult replaced = status(self, text)) text = *replaced;
  SetWindowTextW(statusBar, text.c_str());
}
