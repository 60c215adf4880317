// The zone's window procedure: the editor's keys, the keyboard events, and an undo record
// for every change made through the keyboard or the clipboard. Every edit it records it makes
// itself, so that the history holds exactly what the text went through; a read-only page takes
// no edit at all.
#include "core/win32/clipboard.hpp"
#include "core/win32/library.hpp"
#include "core/page/page.hpp"
#include "core/page/undo.hpp"
#include "core/text/reindent.hpp"
#include "core/text/text_utils.hpp"
#include "core/win32/window_text.hpp"
#include "core/page/zone.hpp"
#include "core/text/zone_keys.hpp"
#include "core/page/zone_text.hpp"
#include <commctrl.h>
#include <windowsx.h>
#include <algorithm>

namespace {
// The edit control's own procedure, the same for every zone. Written on the UI thread.
WNDPROC editProc = nullptr;

LRESULT CallEditProc(HWND zone, UINT message, WPARAM wParam, LPARAM lParam) {
  return editProc ? CallWindowProcW(editProc, zone, message, wParam, lParam)
                  : DefWindowProcW(zone, message, wParam, lParam);
}

void ReplaceSelection(HWND zone, const std::wstring& text) {
  SendMessageW(zone, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

bool ReadOnly(Page& page, HWND zone) {
  return page.IsReadOnly() || (GetWindowLongW(zone, GWL_STYLE) & ES_READONLY) != 0;
}

int LineOf(HWND zone, int offset) { return static_cast<int>(SendMessageW(zone, EM_LINEFROMCHAR, offset, 0)); }

// Takes [start, end) out and records it.
void DeleteRecorded(Page& page, HWND zone, int start, int end, int selectMode) {
  if (end <= start) return;
  page.PushUndoState(std::make_shared<TextDeleted>(start, end, page.GetTextSubstring(start, end), selectMode), true);
  SendMessageW(zone, EM_SETSEL, start, end);
  ReplaceSelection(zone, std::wstring());
}

void InsertTyped(Page& page, HWND zone, const std::wstring& text, bool merge) {
  RecordTyping(page, text, merge);
  ReplaceSelection(zone, text);
}

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

HWND StatusBar() {
  AppContext* context = LibraryContext();
  return context ? context->statusBar : nullptr;
}

// ---- keys ----

// The forward deletions' common start: a read-only zone takes nothing and a selection goes
// whole. False when that settled the key; otherwise caret holds the caret's offset.
bool CaretForForwardDelete(Page& page, HWND zone, int& caret) {
  if (ReadOnly(page, zone)) return false;
  int upper = 0;
  EditGetSelection(zone, caret, upper);
  if (caret != upper) {
    DeleteRecorded(page, zone, caret, upper, DELETED_SELECT);
    return false;
  }
  return true;
}

LRESULT OnDelete(Page& page, HWND zone) {
  int lower = 0;
  if (!CaretForForwardDelete(page, zone, lower)) return 1;
  std::wstring next = page.GetTextSubstring(lower, lower + 2);
  if (next.empty()) return 1;  // the end of the text
  int count = 1;
  if (next == L"\r\n") {
    count = (page.flags & PF_NO_SAFE_INDENT) ? 2 : JoiningDeleteLength(page.GetTextSubstring(lower, lower + 100));
  } else if (next.size() == 2 && IsHighSurrogate(next[0]) && IsLowSurrogate(next[1])) {
    count = 2;
  }
  DeleteRecorded(page, zone, lower, lower + count, DELETED_CARET_START);
  return 1;
}

// Ctrl+Delete: the selection, or the rest of the line.
LRESULT OnDeleteToLineEnd(Page& page, HWND zone) {
  int lower = 0;
  if (!CaretForForwardDelete(page, zone, lower)) return 1;
  DeleteRecorded(page, zone, lower, LineAround(zone, lower).end, DELETED_CARET_START);
  return 1;
}

LRESULT OnKeyDown(Page& page, HWND zone, UINT message, WPARAM wParam, LPARAM lParam, int code) {
  const bool noSmartHome = (page.flags & PF_NO_SMART_HOME) != 0;
  switch (ZoneKeyActionOf(code)) {
    case ZK_HOME: return SmartHome(zone, noSmartHome);
    case ZK_DELETE: return OnDelete(page, zone);
    case ZK_WORD_DELETE: return OnDeleteToLineEnd(page, zone);
    case ZK_CUT: SendMessageW(zone, WM_CUT, 0, 0); return 1;
    case ZK_PASTE: SendMessageW(zone, WM_PASTE, 0, 0); return 1;
    case ZK_COPY: SendMessageW(zone, WM_COPY, 0, 0); return 1;
    case ZK_UNDO: page.Undo(); return 1;
    case ZK_PARAGRAPH_UP: return MoveCaretTo(zone, PrevParagraph, true);
    case ZK_PARAGRAPH_DOWN: return MoveCaretTo(zone, NextParagraph, true);
    case ZK_SHIFT_HOME:
      if (SmartShiftHome(zone, noSmartHome)) return 1;
      break;
    case ZK_SELECT_PARAGRAPH_UP: return ExtendSelectionTo(zone, PrevParagraph);
    case ZK_SELECT_PARAGRAPH_DOWN: return ExtendSelectionTo(zone, NextParagraph);
    case ZK_LINE_START: return SmartHome(zone, true);
    case ZK_BLOCK_START: return MoveCaretTo(zone, GetIndentBlockStart, true);
    case ZK_BLOCK_OPENING: return MoveCaretTo(zone, PrevBlockOpening, false);
    case ZK_BLOCK_END: return MoveCaretTo(zone, GetIndentBlockEnd, false);
    case ZK_BLOCK_CLOSING: return MoveCaretTo(zone, NextBlockClosing, false);
    case ZK_SELECT_BLOCK_START: return ExtendSelectionTo(zone, GetIndentBlockStart);
    case ZK_SELECT_BLOCK_OPENING: return ExtendSelectionTo(zone, PrevBlockOpening);
    case ZK_SELECT_BLOCK_END: return ExtendSelectionTo(zone, GetIndentBlockEnd);
    case ZK_SELECT_BLOCK_CLOSING: return ExtendSelectionTo(zone, NextBlockClosing);
    case ZK_DEFAULT: break;
  }
  return CallEditProc(zone, message, wParam, lParam);
}

// ---- typed characters ----

LRESULT OnTab(Page& page, HWND zone) {
  const bool shift = (GetKeyModifiers() & KM_SHIFT) != 0;
  const int mode = page.indentationMode;
  const std::wstring unit = IndentUnit(mode);
  int lower = 0, upper = 0;
  EditGetSelection(zone, lower, upper);
  if (lower != upper) {
    int start = LineAround(zone, lower).start;
    int end = LineAround(zone, upper).end;
    std::wstring oldText = page.GetTextSubstring(start, end);
    std::wstring newText = IndentLines(oldText, unit, shift);
    if (newText != oldText) {
      SendMessageW(zone, EM_SETSEL, start, end);
      ReplaceSelection(zone, newText);
      page.PushUndoState(std::make_shared<TextReplaced>(start, oldText, newText, true), true);
    }
    SendMessageW(zone, EM_SETSEL, start, start + static_cast<int>(newText.size()));
    return 1;
  }
  ZoneLine line = LineAround(zone, lower);
  int indent = LeadingIndentLength(line.text);
  if (line.start + indent < lower) {
    if (mode > 0 || shift) return 1;
  } else if (shift) {
    for (int i = std::max(1, mode); i > 0; --i) SendMessageW(zone, WM_CHAR, 8, 0);
    return 1;
  } else if (mode > 0) {
    for (int i = mode; i > 0; --i) SendMessageW(zone, WM_CHAR, L' ', 0);
    return 1;
  }
  InsertTyped(page, zone, L"\t", true);
  return 0;
}

LRESULT OnEnter(Page& page, const PagePtr& self, HWND zone, LPARAM lParam) {
  int lower = 0, upper = 0;
  EditGetSelection(zone, lower, upper);
  std::wstring text = LineAround(zone, lower).text;
  // The line number costs a walk over the control's lines: only handlers need it.
  morvi_any answer = page.enter.empty() ? morvi_any() : page.enter(self, text, LineOf(zone, lower));
  int levels = 0;
  std::wstring tail;
  if (answer.type() == typeid(bool)) {
    if (!any_cast<bool>(answer)) return 0;
  } else if (answer.type() == typeid(int)) {
    levels = any_cast<int>(answer);
  } else if (answer.type() == typeid(std::wstring)) {
    tail = any_cast<std::wstring>(answer);
  }
  // A read-only page still tells its handlers of Enter, and the control only moves the caret.
  if (ReadOnly(page, zone)) return CallEditProc(zone, WM_CHAR, L'\r', lParam);
  std::wstring inserted = EnterText(text, !(page.flags & PF_NO_AUTO_INDENT), levels, page.indentationMode, tail);
  InsertTyped(page, zone, inserted, false);
  SendMessageW(zone, EM_SCROLLCARET, 0, 0);
  return 1;
}

LRESULT OnBackspace(Page& page, HWND zone) {
  int lower = 0, upper = 0;
  EditGetSelection(zone, lower, upper);
  if (lower != upper) {
    DeleteRecorded(page, zone, lower, upper, DELETED_SELECT);
    return 0;
  }
  if (lower <= 0) return 0;
  std::wstring before = page.GetTextSubstring(std::max(0, lower - 2), lower);
  wchar_t last = before.back();
  if (before == L"\r\n" || (before.size() == 2 && IsHighSurrogate(before[0]) && IsLowSurrogate(last))) {
    DeleteRecorded(page, zone, lower - 2, lower, DELETED_CARET_AFTER);
    return 0;
  }
  if (!(page.flags & PF_NO_SAFE_INDENT) && (last == L' ' || last == L'\t')) {
    ZoneLine line = LineAround(zone, lower);
    if (BackspaceInsideIndentation(line.text, lower - line.start)) {
      MessageBeep(MB_OK);
      return 1;
    }
  }
  DeleteRecorded(page, zone, lower - 1, lower, DELETED_CARET_AFTER);
  return 0;
}

LRESULT OnChar(Page& page, const PagePtr& self, HWND zone, UINT message, WPARAM wParam, LPARAM lParam) {
  wchar_t ch = static_cast<wchar_t>(wParam);
  morvi_any answer = page.keyPress(self, std::wstring(1, ch));
  if (answer.type() == typeid(bool)) {
    if (!any_cast<bool>(answer)) return 1;
  } else if (answer.type() == typeid(int)) {
    int replaced = any_cast<int>(answer);
    if (replaced > 0 && replaced <= 0xFFFF) ch = static_cast<wchar_t>(replaced);
  } else if (answer.type() == typeid(std::wstring)) {
    if (!ReadOnly(page, zone)) InsertTyped(page, zone, any_cast<std::wstring>(answer), true);
    return 1;
  }
  if (ch == L'\r') return OnEnter(page, self, zone, lParam);
  // The control moves the caret for some keys of a read-only page; it never edits one.
  if (ReadOnly(page, zone)) return CallEditProc(zone, message, ch, lParam);
  // The branch follows the character that is recorded and inserted, replaced or not.
  switch (ch) {
    case L'\t': return OnTab(page, zone);
    case L'\b': return OnBackspace(page, zone);
    case L'\n':  // Ctrl+Enter: the control would insert a line break of its own
      InsertTyped(page, zone, L"\r\n", false);
      return 0;
    default: break;
  }
  // Other control characters insert nothing (or reach the clipboard and undo messages).
  if (ch < 32 || ch == 0x7F) return CallEditProc(zone, message, ch, lParam);
  InsertTyped(page, zone, std::wstring(1, ch), true);
  return 0;
}

// ---- clipboard ----

LRESULT OnCopy(Page& page, HWND zone, UINT message, WPARAM wParam, LPARAM lParam) {
  int lower = 0, upper = 0;
  EditGetSelection(zone, lower, upper);
  if (lower != upper) return CallEditProc(zone, message, wParam, lParam);
  SetClipboardText(LineAround(zone, lower).text);
  return 1;
}

// Nothing is taken out unless the clipboard has it.
LRESULT OnCut(Page& page, HWND zone) {
  int lower = 0, upper = 0;
  EditGetSelection(zone, lower, upper);
  const bool readOnly = ReadOnly(page, zone);
  if (lower != upper) {
    if (!SetClipboardText(page.GetTextSubstring(lower, upper))) {
      MessageBeep(MB_OK);
    } else if (!readOnly) {
      DeleteRecorded(page, zone, lower, upper, DELETED_SELECT);
    }
    return 1;
  }
  ZoneLine line = LineAround(zone, lower);
  int start = line.start, end = line.end;
  if (!SetClipboardText(line.text)) {
    MessageBeep(MB_OK);
    return 1;
  }
  if (readOnly) return 1;
  // Only a CR LF is a line break to take with the line.
  if (page.GetTextSubstring(end, end + 2) == L"\r\n") end += 2;
  DeleteRecorded(page, zone, start, end, DELETED_CARET_AFTER);
  return 1;
}

LRESULT OnPaste(Page& page, HWND zone) {
  if (ReadOnly(page, zone)) return 1;
  std::wstring text = GetClipboardText();
  if (text.empty()) return 1;
  int lower = 0, upper = 0;
  EditGetSelection(zone, lower, upper);
  if (!(page.flags & PF_NO_SMART_PASTE)) {
    std::wstring line = LineAround(zone, lower).text;
    size_t indent = line.find_first_not_of(L" \t");
    ReindentPastedText(text, line.substr(0, indent == std::wstring::npos ? line.size() : indent));
    if (text.empty()) return 1;
  }
  InsertTyped(page, zone, text, true);
  return 1;
}

LRESULT OnClear(Page& page, HWND zone) {
  int lower = 0, upper = 0;
  EditGetSelection(zone, lower, upper);
  if (!ReadOnly(page, zone)) DeleteRecorded(page, zone, lower, upper, DELETED_SELECT);
  return 0;
}

LRESULT OnContextMenu(Page& page, const PagePtr& self, HWND zone) {
  if (!page.contextMenu(self, GetKeyModifiers())) return 1;
  HWND main = LibraryMainWindow();
  HMENU bar = main ? GetMenu(main) : nullptr;
  HMENU edit = bar ? GetSubMenu(bar, 1) : nullptr;
  if (!edit) return 1;
  POINT point;
  GetCursorPos(&point);
  // The Edit commands belong to the main window's dispatcher, so the choice goes there.
  int command = TrackPopupMenu(edit, TPM_RETURNCMD, point.x, point.y, 0, zone, nullptr);
  if (command) SendMessageW(main, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  return 1;
}

int KeyCode(WPARAM wParam) { return GetKeyModifiers() | static_cast<int>(wParam & 0xFFFF); }
}  // namespace

void RecordTyping(Page& page, const std::wstring& text, bool merge) {
  int lower = 0, upper = 0;
  EditGetSelection(page.zone, lower, upper);
  if (lower != upper)
    page.PushUndoState(std::make_shared<TextDeleted>(lower, upper, page.GetTextSubstring(lower, upper), DELETED_SELECT),
                       merge);
  page.PushUndoState(std::make_shared<TextInserted>(lower, text, false), merge);
}

void AttachZone(HWND zone, Page* page) {
  SetWindowLongPtrW(zone, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(page));
  WNDPROC previous =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(zone, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ZoneWindowProc)));
  if (!editProc && previous != ZoneWindowProc) editProc = previous;
}

void DetachZone(HWND zone) { SetWindowLongPtrW(zone, GWLP_USERDATA, 0); }

Page* PageOfZone(HWND zone) {
  if (!zone || reinterpret_cast<WNDPROC>(GetWindowLongPtrW(zone, GWLP_WNDPROC)) != ZoneWindowProc) return nullptr;
  return reinterpret_cast<Page*>(GetWindowLongPtrW(zone, GWLP_USERDATA));
}

LRESULT CALLBACK ZoneWindowProc(HWND zone, UINT message, WPARAM wParam, LPARAM lParam) {
  Page* page = reinterpret_cast<Page*>(GetWindowLongPtrW(zone, GWLP_USERDATA));
  if (message == WM_NCDESTROY) {
    DetachZone(zone);
    return CallEditProc(zone, message, wParam, lParam);
  }
  // The events hand the page out by strong reference, which also keeps it alive while a
  // handler runs; a page nobody owns is left a plain control.
  PagePtr self = page ? page->weak_from_this().lock() : nullptr;
  if (!self) return CallEditProc(zone, message, wParam, lParam);
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      int code = KeyCode(wParam);
      if (!page->keyDown(self, code)) return 1;
      return OnKeyDown(*page, zone, message, wParam, lParam, code);
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (!page->keyUp(self, KeyCode(wParam))) return 1;
      page->UpdateStatusBar(StatusBar());
      break;
    case WM_LBUTTONUP: page->UpdateStatusBar(StatusBar()); break;
    case WM_CHAR: return OnChar(*page, self, zone, message, wParam, lParam);
    case WM_MOUSEWHEEL:
      SendMessageW(zone, EM_SCROLL, GET_WHEEL_DELTA_WPARAM(wParam) < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
      return 1;
    case WM_CONTEXTMENU: return OnContextMenu(*page, self, zone);
    case WM_COPY: return OnCopy(*page, zone, message, wParam, lParam);
    case WM_CUT: return OnCut(*page, zone);
    case WM_PASTE: return OnPaste(*page, zone);
    case WM_CLEAR: return OnClear(*page, zone);
    case EM_CANUNDO: return page->undoHistory.empty() ? 0 : 1;
    case EM_UNDO:
    case WM_UNDO: page->Undo(); return 1;
    case EM_EMPTYUNDOBUFFER: page->undoHistory.clear(); return 1;
    case WM_SETTEXT: {
      // The whole text changes: offsets of the old records mean nothing in the new one. They go
      // before the control works (Wine swallows a fault inside it, cutting this call short) and
      // come back when the control could not take the text and kept the old one.
      auto history = std::move(page->undoHistory);
      auto position = page->undoPosition;
      page->undoHistory.clear();
      page->undoPosition = 0;
      LRESULT done = CallEditProc(zone, message, wParam, lParam);
      const wchar_t* text = reinterpret_cast<const wchar_t*>(lParam);
      if (GetWindowTextLengthW(zone) != static_cast<int>(text ? wcslen(text) : 0)) {
        page->undoHistory = std::move(history);
        page->undoPosition = position;
      }
      return done;
    }
    default: break;
  }
  return CallEditProc(zone, message, wParam, lParam);
}
