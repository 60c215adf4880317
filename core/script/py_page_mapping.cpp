// The item protocol of morvix.Page: len, reading, assigning and deleting items, counted in
// characters or, with rangesInLines, in lines.
#include "core/page/page.hpp"
#include "core/script/py_page.hpp"
#include <algorithm>

namespace {
// An item key as the calling thread parsed it: an index, or a slice with step 1 not yet resolved
// against the count (which only the UI thread can read).
struct Key {
  bool slice = false;
  Py_ssize_t index = 0, start = 0, stop = 0;
};

enum class Fault { None, Index };

PyObject* RaiseStepNotSupported() { return Raise(PyExc_ValueError, "step!=1 isn't supported."); }
PyObject* RaiseNotAKey() { return Raise(PyExc_TypeError, "int or slice expected"); }
PyObject* RaiseNotAText() { return Raise(PyExc_TypeError, "str expected"); }
PyObject* RaiseIndexOutOfRange() { return Raise(PyExc_IndexError, "index out of range"); }

// True with key filled, or false with the error raised.
bool ParseKey(PyObject* object, Key& key) {
  if (PyLong_Check(object)) {
    key.index = PyLong_AsSsize_t(object);
    return !PyErr_Occurred();
  }
  if (PySlice_Check(object)) {
    Py_ssize_t step = 1;
    if (PySlice_Unpack(object, &key.start, &key.stop, &step) < 0) return false;
    if (step != 1) {
      RaiseStepNotSupported();
      return false;
    }
    key.slice = true;
    return true;
  }
  RaiseNotAKey();
  return false;
}

int Count(Page& page, bool lines) { return lines ? page.GetLineCount() : page.GetTextLength(); }
int LineEnd(Page& page, int line) { return page.GetLineStartIndex(line) + page.GetLineLength(line); }

// The character range [start, end) that key names, on the UI thread. An index outside the page
// names the empty range (reading gives '', deleting changes nothing); only assigning a text
// there is a fault, since no place in the text is named to put it.
// grow: a deletion in lines, which takes the line end after the deleted lines too.
Fault Range(Page& page, const Key& key, bool lines, bool write, bool grow, int& start, int& end) {
  int count = Count(page, lines);
  if (!key.slice) {
    Py_ssize_t i = key.index < 0 ? key.index + count : key.index;
    if (i < 0 || i >= count) {
      if (write && !grow) return Fault::Index;
      start = end = 0;
      return Fault::None;
    }
    int n = static_cast<int>(i);
    start = lines ? page.GetLineStartIndex(n) : n;
    end = lines ? LineEnd(page, n) : n + 1;
  } else {
    Py_ssize_t a = key.start, b = key.stop;
    PySlice_AdjustIndices(count, &a, &b, 1);
    if (b < a) std::swap(a, b);
    if (!lines) {
      start = static_cast<int>(a);
      end = static_cast<int>(b);
    } else if (a == b) {
      // An empty run of lines is the empty range where line a starts (or the end of the text).
      start = end = a < count ? page.GetLineStartIndex(static_cast<int>(a)) : page.GetTextLength();
      return Fault::None;
    } else {
      start = page.GetLineStartIndex(static_cast<int>(a));
      end = LineEnd(page, static_cast<int>(b - 1));
    }
  }
  if (grow && lines) end = std::min(end + 2, page.GetTextLength());
  return Fault::None;
}

Py_ssize_t Length(PyObject* self) {
  bool lines = reinterpret_cast<PyPage*>(self)->rangesInLines;
  int count = 0;
  if (!OnPage(self, [&](Page& page) { count = Count(page, lines); })) return -1;
  return count;
}

PyObject* Item(PyObject* self, PyObject* object) {
  Key key;
  if (!ParseKey(object, key)) return nullptr;
  bool lines = reinterpret_cast<PyPage*>(self)->rangesInLines;
  std::wstring text;
  if (!OnPage(self, [&](Page& page) {
        int start = 0, end = 0;
        Range(page, key, lines, false, false, start, end);  // a read is never a fault
        if (end > start) text = page.GetTextSubstring(start, end);
      }))
    return nullptr;
  text.resize(std::min(text.size(), text.find(L'\0')));
  return ToPyObject(text);
}

int AssignItem(PyObject* self, PyObject* object, PyObject* value) {
  Key key;
  if (!ParseKey(object, key)) return -1;
  std::wstring text;
  if (value) {
    if (!PyUnicode_Check(value)) {
      RaiseNotAText();
      return -1;
    }
    if (!Convert(value, text)) return -1;
  }
  bool lines = reinterpret_cast<PyPage*>(self)->rangesInLines;
  Fault fault = Fault::None;
  if (!OnPage(self, [&](Page& page) {
        int start = 0, end = 0;
        fault = Range(page, key, lines, true, !value, start, end);
        if (fault == Fault::None && (end > start || !text.empty())) page.ReplaceTextRange(start, end, text, true);
      }))
    return -1;
  if (fault == Fault::Index) {
    RaiseIndexOutOfRange();
    return -1;
  }
  return 0;
}

PyMappingMethods mapping = {Length, Item, AssignItem};
}  // namespace

PyMappingMethods* PageMapping() { return &mapping; }
