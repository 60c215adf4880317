/*
 * Copies text out of windows and controls into buffers that the caller owns. Except for the direct
 * copy in EditGetSubstring, the functions share one pattern: ask for the length, allocate one
 * character more for the terminator, then cut the result down to what was really copied. Text can
 * differ between the two calls, so both numbers bound the result. The edit functions build on each
 * other: the caret overload of EditGetLine finds its line and calls the general one, which hands
 * overlong lines to EditGetSubstring, as EditGetSelectedText does with the selection.
 */
#include "core/win32/window_text.hpp"
#include "core/win32/fresh_memory.hpp"
#include <algorithm>

namespace {
// EM_GETLINE's buffer starts with its size in a 16-bit word.
constexpr int kMaxGetLineLength = 65534;
}  // namespace

std::wstring GetWindowTextW(HWND window) {
  int length = GetWindowTextLengthW(window);
  if (length <= 0) return std::wstring();
  std::wstring text(length + 1, L'\0');
  // The size passed counts the terminator, the result does not: a reported length of 5 gives a
  // buffer of 6, and if only 3 characters arrive the text is cut to 3.
  int got = ::GetWindowTextW(window, &text[0], length + 1);
  text.resize(std::max(0, std::min(got, length)));
  return text;
}

WideBuffer GetWindowTextBuffer(HWND window) {
  WideBuffer text;
  int length = std::max(0, GetWindowTextLengthW(window));
  text.data.reset(new wchar_t[static_cast<size_t>(length) + 1]);
  TouchFreshPages(text.data.get(), (static_cast<size_t>(length) + 1) * sizeof(wchar_t));
  int got = length > 0 ? ::GetWindowTextW(window, text.data.get(), length + 1) : 0;
  text.length = static_cast<size_t>(std::max(0, std::min(got, length)));
  // The array starts uninitialised, and for an empty window nothing was copied into it, so the
  // terminator is written here in every case.
  text.data[text.length] = L'\0';
  return text;
}

std::wstring GetDlgItemTextW(HWND dialog, int id) {
  int length = static_cast<int>(SendDlgItemMessageW(dialog, id, WM_GETTEXTLENGTH, 0, 0));
  if (length <= 0) return std::wstring();
  std::wstring text(length + 1, L'\0');
  int got = static_cast<int>(::GetDlgItemTextW(dialog, id, &text[0], length + 1));
  text.resize(std::max(0, std::min(got, length)));
  return text;
}

std::wstring GetListBoxItemText(HWND list, int index) {
  LRESULT length = SendMessageW(list, LB_GETTEXTLEN, index, 0);
  if (length == LB_ERR || length <= 0) return std::wstring();
  std::wstring text(length + 1, L'\0');
  // LB_GETTEXT takes no buffer size, so the room depends entirely on the length asked for just
  // above.
  LRESULT got = SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(&text[0]));
  if (got == LB_ERR) return std::wstring();
  text.resize(std::max<LRESULT>(0, std::min(got, length)));
  return text;
}

std::wstring EditGetLine(HWND edit, int line, int lineStart) {
  if (line < 0 || line >= static_cast<int>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0))) return std::wstring();
  if (lineStart < 0) lineStart = static_cast<int>(SendMessageW(edit, EM_LINEINDEX, line, 0));
  // EM_LINELENGTH of -1 would measure the caret's line instead.
  if (lineStart < 0) return std::wstring();
  int length = static_cast<int>(SendMessageW(edit, EM_LINELENGTH, lineStart, 0));
  if (length <= 0) return std::wstring();
  // The 16-bit size word must hold length + 1: 65,534 gives 65,535, which still fits, while 65,535
  // would wrap to 0.
  if (length > kMaxGetLineLength) return EditGetSubstring(edit, lineStart, lineStart + length);
  std::wstring text(length + 1, L'\0');
  // The control reads the capacity from this first word, then overwrites it with text. It adds no
  // terminator, so only the returned count tells where the line ends.
  text[0] = static_cast<wchar_t>(length + 1);
  int got = static_cast<int>(SendMessageW(edit, EM_GETLINE, line, reinterpret_cast<LPARAM>(&text[0])));
  text.resize(std::max(0, std::min(got, length)));
  return text;
}

std::wstring EditGetLine(HWND edit) {
  int line = static_cast<int>(SendMessageW(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0));
  int lineStart = static_cast<int>(SendMessageW(edit, EM_LINEINDEX, line, 0));
  return EditGetLine(edit, line, lineStart);
}

std::wstring EditGetSubstring(HWND edit, int start, int end) {
  int length = GetWindowTextLengthW(edit);
  if (start < 0) start += length;
  if (end < 0) end += length;
  // With length 10, a start of -3 has become 7 here, and -20 has become -10, which is clamped to
  // 0.
  start = std::max(0, std::min(start, length));
  end = std::max(0, std::min(end, length));
  if (end < start) std::swap(start, end);
  if (start == end) return std::wstring();
  // Straight from the control's buffer: no copy of the whole document for a short range.
  if (HLOCAL buffer = reinterpret_cast<HLOCAL>(SendMessageW(edit, EM_GETHANDLE, 0, 0))) {
    if (auto* chars = static_cast<const wchar_t*>(LocalLock(buffer))) {
      std::wstring text(chars + start, chars + end);
      LocalUnlock(buffer);
      return text;
    }
  }
  // A control without a local buffer (single-line): through its window text.
  std::wstring all = GetWindowTextW(edit);
  // The text was fetched after the length, so it may be shorter; substr throws when the start lies
  // past the end.
  if (static_cast<size_t>(start) >= all.size()) return std::wstring();
  return all.substr(start, end - start);
}

void EditGetSelection(HWND edit, int& lower, int& upper) {
  DWORD s = 0, e = 0;
  // The ends are taken through pointers because the packed return value has only 16 bits for each.
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  lower = static_cast<int>(std::min(s, e));
  upper = static_cast<int>(std::max(s, e));
}

std::wstring EditGetSelectedText(HWND edit) {
  DWORD selStart = 0, selEnd = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
  if (selStart == selEnd) return std::wstring();
  return EditGetSubstring(edit, static_cast<int>(selStart), static_cast<int>(selEnd));
}
