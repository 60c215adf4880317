#include "core/page/page.hpp"
#include "core/win32/library.hpp"
#include "core/page/page_internal.hpp"
#include "core/win32/window_text.hpp"
#include "core/page/zone.hpp"
#include "core/win32/ui_call.hpp"
#include <commctrl.h>

namespace {
// Every zone gets its own control identifier, re-creations included.
int zoneCounter = 0;
const int kZoneIdBase = 5;

// EM_SETTABSTOPS measures in quarters of an average character width, hence the factor 4: width 8
// gives 32. An unset width (-2) gives 16, four characters.
int TabStopUnits(int tabWidth) { return tabWidth <= 0 ? 16 : tabWidth * 4; }
}  // namespace

IniFile* PageConfig() {
  AppContext* context = LibraryContext();
  return context ? context->config : nullptr;
}

int PageConfigInt(const char* key, int def) {
  IniFile* config = PageConfig();
  return config ? config->getInt(key, def) : def;
}

std::wstring PageTranslate(const char* key) { return LibraryTranslate(key); }

namespace {
void DestroyZone(HWND zone) {
  DetachZone(zone);
  DestroyWindow(zone);
}
}  // namespace

Page::~Page() {
  // The zone procedure may not reach a page that is gone, nor the zone outlive its owner.
  if (zone && IsWindow(zone)) {
    if (GetWindowThreadProcessId(zone, nullptr) == GetCurrentThreadId()) {
      DestroyZone(zone);
    } else {
      // The last reference went on another thread (a script's): only the zone's own thread can
      // destroy the zone, and it may be waiting for the interpreter lock meanwhile.
      HWND window = zone;
      // Captures the handle, not the page, and checks it again because the window may be gone by
      // the time the call runs.
      std::function<void()> work = [window] {
        if (IsWindow(window)) DestroyZone(window);
      };
      // Gives up the interpreter lock only if this thread holds it; state stays null otherwise,
      // and nothing is restored.
      PyThreadState* state = Py_IsInitialized() && PyGILState_Check() ? PyEval_SaveThread() : nullptr;
      SendUICall(LibraryMainWindow(), work);
      if (state) PyEval_RestoreThread(state);
    }
  }
  zone = nullptr;
}

void Page::ScrollWhenVisible() {
  if (IsWindowVisible(zone)) SendMessageW(zone, EM_SCROLLCARET, 0, 0);
}

bool Page::IsEmpty() { return file.empty() && GetTextLength() == 0; }

// A page without a zone counts as modified.
bool Page::IsModified() { return zone ? SendMessageW(zone, EM_GETMODIFY, 0, 0) != 0 : true; }

void Page::SetModified(bool modified) { SendMessageW(zone, EM_SETMODIFY, modified ? TRUE : FALSE, 0); }

bool Page::IsReadOnly() { return (flags & PF_READ_ONLY) != 0; }

void Page::SetReadOnly(bool readOnly) {
  if (readOnly)
    flags |= PF_READ_ONLY;
  else
    flags &= ~static_cast<PageFlags>(PF_READ_ONLY);
  SendMessageW(zone, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

void Page::CreateZone(HWND parent, bool subclass) {
  std::wstring text;
  DWORD selStart = 0, selEnd = 0;
  RECT place = {10, 10, 410, 410};
  if (zone) {
    SendMessageW(zone, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
    text = GetText();
    // The new zone takes the old one's place before its text: a wrapping control that is
    // resized afterwards measures every line again.
    GetWindowRect(zone, &place);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&place), 2);
    DetachZone(zone);
    DestroyWindow(zone);
    zone = nullptr;
  }
  DWORD style = WS_CHILD | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL;
  if (!(flags & PF_AUTO_LINE_BREAK)) style |= WS_HSCROLL | ES_AUTOHSCROLL;
  AppContext* context = LibraryContext();
  HINSTANCE instance = context ? context->hInstance : GetModuleHandleW(nullptr);
  int id = kZoneIdBase + zoneCounter++;
  HWND created =
      CreateWindowExW(0, L"EDIT", L"", style, place.left, place.top, place.right - place.left, place.bottom - place.top,
                      parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  SendMessageW(created, EM_LIMITTEXT, 0x3FFFFFFF, 0);
  SendMessageW(created, WM_SETFONT, reinterpret_cast<WPARAM>(context ? context->font : nullptr), TRUE);
  int stop = TabStopUnits(tabWidth);
  SendMessageW(created, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
  SetWindowTextW(created, text.c_str());
  SendMessageW(created, EM_SETSEL, selStart, selEnd);
  SendMessageW(created, EM_SCROLLCARET, 0, 0);
  if (subclass) AttachZone(created, this);
  zone = created;
}

void Page::ResizeZone(const RECT& r) {
  // Leaves 3 pixels free on all sides: a 400 by 300 area gives a 394 by 294 zone.
  MoveWindow(zone, r.left + 3, r.top + 3, r.right - r.left - 6, r.bottom - r.top - 6, TRUE);
}

void Page::HideZone() {
  ShowWindow(zone, SW_HIDE);
  EnableWindow(zone, FALSE);
  for (auto& entry : groups) HidePageGroup(entry.second);
}

void Page::ShowZone(const RECT& r) {
  for (auto& entry : groups) ShowPageGroup(entry.second);
  // One redraw after all groups are shown, since changes to a menu bar do not appear by
  // themselves.
  DrawMenuBar(LibraryMainWindow());
  EnableWindow(zone, TRUE);
  SetWindowPos(zone, nullptr, r.left + 3, r.top + 3, r.right - r.left - 6, r.bottom - r.top - 6,
               SWP_SHOWWINDOW | SWP_NOZORDER);
  SendMessageW(zone, EM_SCROLLCARET, 0, 0);
}

void Page::FocusZone() { SetFocus(zone); }

// Does not move the keyboard focus itself; it asks the PA_FOCUS listeners to act, whereas
// FocusZone sets it directly.
void Page::Focus() {
  PagePtr self = shared_from_this();
  attrChange(self, PA_FOCUS, morvi_any(nullptr));
}

void Page::SetFont(HFONT font) {
  if (zone) SendMessageW(zone, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void Page::Copy() { SendMessageW(zone, WM_COPY, 0, 0); }
void Page::Cut() { SendMessageW(zone, WM_CUT, 0, 0); }
void Page::Paste() { SendMessageW(zone, WM_PASTE, 0, 0); }

void Page::GetSelection(int& start, int& end) { EditGetSelection(zone, start, end); }

std::wstring Page::GetSelectedText() { return EditGetSelectedText(zone); }

std::wstring Page::GetText() { return GetWindowTextW(zone); }

std::wstring Page::GetTextSubstring(int start, int end) { return EditGetSubstring(zone, start, end); }

int Page::GetTextLength() { return GetWindowTextLengthW(zone); }

std::wstring Page::GetLine(int line) {
  int start = GetLineStartIndex(line);
  if (start < 0) return std::wstring();
  return EditGetLine(zone, line, start);
}

// At least 1, even for empty text. While the zone wraps, wrapped rows count as lines, here and in
// the other line queries.
int Page::GetLineCount() { return static_cast<int>(SendMessageW(zone, EM_GETLINECOUNT, 0, 0)); }

int Page::GetLineLength(int line) {
  // EM_LINELENGTH takes a character index, not a line number, so the line's start is looked up
  // first.
  int start = GetLineStartIndex(line);
  // EM_LINELENGTH of -1 would measure the caret's line instead of a line that does not exist.
  if (start < 0) return 0;
  return static_cast<int>(SendMessageW(zone, EM_LINELENGTH, start, 0));
}

// Gives -1 for a line past the end; the control takes line -1 as the caret's line.
int Page::GetLineStartIndex(int line) { return static_cast<int>(SendMessageW(zone, EM_LINEINDEX, line, 0)); }

namespace {
// A line of nothing but blanks counts in full.
int LeadingBlanks(const std::wstring& line) {
  size_t n = line.find_first_not_of(L" \t");
  return static_cast<int>(n == std::wstring::npos ? line.size() : n);
}
}  // namespace

// For a line starting at 20 with two tabs this is 22; for a line past the end it stays -1.
int Page::GetLineSafeStartIndex(int line) { return GetLineStartIndex(line) + LeadingBlanks(GetLine(line)); }

int Page::GetLineIndentLevel(int line) {
  // With tabs (0) or no mode set (-1), one blank is one level. In mode 4, six spaces are level 1
  // and eight are level 2.
  int unit = indentationMode > 0 ? indentationMode : 1;
  return LeadingBlanks(GetLine(line)) / unit;
}

int Page::GetLineOfPos(int offset) { return static_cast<int>(SendMessageW(zone, EM_LINEFROMCHAR, offset, 0)); }

void Page::SetSelection(int start, int end) {
  SendMessageW(zone, EM_SETSEL, start, end);
  ScrollWhenVisible();
}

void Page::SetSelectedText(const std::wstring& text) {
  int start = 0, end = 0;
  GetSelection(start, end);
  SendMessageW(zone, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  // Replacing leaves the caret behind the new text, so it is selected again: "abc" put in at 5
  // gives 5 to 8.
  SendMessageW(zone, EM_SETSEL, start, start + static_cast<int>(text.size()));
  ScrollWhenVisible();
}

void Page::SetText(const std::wstring& text) {
  DWORD s = 0, e = 0;
  // Setting the text resets the selection, so it is saved here and put back by offset, whatever
  // the new text is.
  SendMessageW(zone, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  SetWindowTextW(zone, text.c_str());
  SendMessageW(zone, EM_SETSEL, s, e);
  ScrollWhenVisible();
}

void Page::SelectAll() { SendMessageW(zone, EM_SETSEL, 0, -1); }

int Page::GetCurrentPosition() {
  int start = 0, end = 0;
  GetSelection(start, end);
  // With a selection, the position is its end.
  return end;
}

void Page::SetCurrentPosition(int offset) {
  if (!zone) return;
  SendMessageW(zone, EM_SETSEL, offset, offset);
  ScrollWhenVisible();
}

void Page::SetCurrentPositionLC(int line, int column) {
  // A negative line must stop here, because -1 would mean the caret's line to GetLineStartIndex.
  if (line < 0 || column < 0) return;
  int start = GetLineStartIndex(line);
  if (start < 0) return;
  SetCurrentPosition(start + column);
}
