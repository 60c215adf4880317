// The properties of the script type morvix.Page, in the order of its property table.
#include "core/page/page.hpp"
#include "core/page/text_set.hpp"
#include "core/script/py_page.hpp"
#include <climits>
#include <new>

namespace {
// A property read on the UI thread.
template <typename T, T (*Get)(Page&)>
PyObject* Getter(PyObject* self, void*) {
  T value{};
  if (!OnPage(self, [&](Page& page) { value = Get(page); })) return nullptr;
  return ToPyObject(value);
}

// A property written on the UI thread. Deleting it (no value) writes the empty text, 0 or false;
// a value that does not convert changes nothing.
template <typename T, void (*Set)(Page&, const T&)>
int Setter(PyObject* self, PyObject* value, void*) {
  T converted{};
  if (!Convert(value, converted)) return -1;
  // Turns the bool of OnPage into the 0 or -1 of the setter protocol; the error is already raised
  // when it is false.
  return OnPage(self, [&](Page& page) { Set(page, converted); }) ? 0 : -1;
}

// The accessors are template arguments, so every property gets its own pair of plain functions and
// the closure slot can stay null.
template <typename T, T (*Get)(Page&), void (*Set)(Page&, const T&)>
PyGetSetDef Property(const char* name) {
  return {const_cast<char*>(name), Getter<T, Get>, Setter<T, Set>, nullptr, nullptr};
}

// With a null setter, Python itself raises AttributeError when a script assigns or deletes the
// property.
template <typename T, T (*Get)(Page&)>
PyGetSetDef ReadOnly(const char* name) {
  return {const_cast<char*>(name), Getter<T, Get>, nullptr, nullptr, nullptr};
}

int SelectionStart(Page& page) {
  int start = 0, end = 0;
  page.GetSelection(start, end);
  return start;
}
// This end also stands for the caret: position and CaretLine read it. With a selection from 3 to 8
// the caret counts as being at 8.
int SelectionEnd(Page& page) {
  int start = 0, end = 0;
  page.GetSelection(start, end);
  return end;
}
int CaretLine(Page& page) { return page.GetLineOfPos(SelectionEnd(page)); }

std::wstring Name(Page& page) { return page.name; }
void SetName(Page& page, const std::wstring& name) { page.SetName(name); }
std::wstring File(Page& page) { return page.file; }
void SetFile(Page& page, const std::wstring& file) { page.file = file; }
bool Modified(Page& page) { return page.IsModified(); }
void SetModified(Page& page, const bool& on) { page.SetModified(on); }
bool ReadOnlyFlag(Page& page) { return page.IsReadOnly(); }
void SetReadOnlyFlag(Page& page, const bool& on) { page.SetReadOnly(on); }
int LineEnding(Page& page) { return page.lineEnding; }
void SetLineEnding(Page& page, const int& code) { page.SetLineEnding(code); }
int Encoding(Page& page) { return page.encoding; }
void SetEncoding(Page& page, const int& encoding) { page.SetEncoding(encoding); }
int Indentation(Page& page) { return page.indentationMode; }
void SetIndentation(Page& page, const int& mode) { page.SetIndentationMode(mode); }
int TabWidth(Page& page) { return page.tabWidth; }
void SetTabWidth(Page& page, const int& width) { page.SetTabWidth(width); }
bool AutoLineBreak(Page& page) { return (page.flags & PF_AUTO_LINE_BREAK) != 0; }
void SetAutoLineBreak(Page& page, const bool& on) { page.SetAutoLineBreak(on); }
void SetSelectionStart(Page& page, const int& start) { page.SetSelection(start, SelectionEnd(page)); }
void SetSelectionEnd(Page& page, const int& end) { page.SetSelection(SelectionStart(page), end); }
void SetPosition(Page& page, const int& offset) { page.SetSelection(offset, offset); }
std::wstring SelectedText(Page& page) { return page.GetSelectedText(); }
void SetSelectedText(Page& page, const std::wstring& text) { page.SetSelectedText(text); }
std::wstring AllText(Page& page) { return page.GetText(); }
// A line that does not exist moves nothing (the zone would read a negative line as the caret's).
void SetCaretLine(Page& page, const int& line) {
  int offset = line < 0 ? -1 : page.GetLineSafeStartIndex(line);
  if (offset >= 0) page.SetSelection(offset, offset);
}
std::wstring CaretLineText(Page& page) { return page.GetLine(CaretLine(page)); }
void SetCaretLineText(Page& page, const std::wstring& text) {
  int line = CaretLine(page), start = page.GetLineStartIndex(line);
  page.ReplaceTextRange(start, start + page.GetLineLength(line), text, true);
}
int TextLength(Page& page) { return page.GetTextLength(); }
int LineCount(Page& page) { return page.GetLineCount(); }
std::wstring IndentString(Page& page) {
  return page.indentationMode < 1 ? std::wstring(L"\t") : std::wstring(page.indentationMode, L' ');
}

PyObject* RaisePageTextRefused() {
  return Raise(PyExc_MemoryError, "not enough memory for the page to take this text; it keeps its old text");
}

// A text the page cannot take raises, and the page keeps what it had: a silent refusal would
// let the script go on as if its text were there. Whether it took is asked in a call of its
// own: a fault inside the control that Wine swallows cuts the first call short, before or
// after the text changed.
int SetAllText(PyObject* self, PyObject* value, void*) {
  std::wstring text;
  bool taken = false;
  try {
    if (!Convert(value, text) || !OnPage(self, [&](Page& page) { SetPageText(page, text); }) ||
        !OnPage(self, [&](Page& page) { taken = PageHoldsText(page, text); }))
      return -1;
  } catch (const std::bad_alloc&) {
  }
  if (taken) return 0;
  RaisePageTextRefused();
  return -1;
}

// closed and rangesInLines never need the page.
PyObject* Closed(PyObject* self, void*) { return PyBool_FromLong(reinterpret_cast<PyPage*>(self)->page.expired()); }
PyObject* RangesInLines(PyObject* self, void*) {
  return PyBool_FromLong(reinterpret_cast<PyPage*>(self)->rangesInLines);
}
// Switches len and the item operations between characters and lines. Those read the flag once
// before going to the UI thread, so a change does not affect an operation already under way.
int SetRangesInLines(PyObject* self, PyObject* value, void*) {
  bool on = false;
  if (!Convert(value, on)) return -1;
  reinterpret_cast<PyPage*>(self)->rangesInLines = on;
  return 0;
}
}  // namespace

std::vector<PyGetSetDef> PageProperties() {
  using W = std::wstring;
  return {{const_cast<char*>("closed"), Closed, nullptr, nullptr, nullptr},
          Property<W, Name, SetName>("name"),
          Property<W, File, SetFile>("file"),
          Property<bool, Modified, SetModified>("modified"),
          Property<bool, ReadOnlyFlag, SetReadOnlyFlag>("readOnly"),
          {const_cast<char*>("rangesInLines"), RangesInLines, SetRangesInLines, nullptr, nullptr},
          Property<int, LineEnding, SetLineEnding>("lineEnding"),
          Property<int, Encoding, SetEncoding>("encoding"),
          Property<int, Indentation, SetIndentation>("indentation"),
          Property<int, TabWidth, SetTabWidth>("tabWidth"),
          Property<bool, AutoLineBreak, SetAutoLineBreak>("autoLineBreak"),
          Property<int, SelectionStart, SetSelectionStart>("selectionStart"),
          Property<int, SelectionEnd, SetSelectionEnd>("selectionEnd"),
          Property<int, SelectionEnd, SetPosition>("position"),
          Property<W, SelectedText, SetSelectedText>("selectedText"),
          {const_cast<char*>("text"), Getter<W, AllText>, SetAllText, nullptr, nullptr},
          Property<int, CaretLine, SetCaretLine>("curLine"),
          Property<W, CaretLineText, SetCaretLineText>("curLineText"),
          ReadOnly<int, TextLength>("textLength"),
          ReadOnly<int, LineCount>("lineCount"),
          ReadOnly<W, IndentString>("indentString")};
}
