// The methods of the script type morvix.Page, in the order of its method table.
#include "core/page/page.hpp"
#include "core/page/page_group.hpp"
#include "core/page/undo.hpp"
#include "core/script/py_page.hpp"
#include "core/text/strings.hpp"
#include <climits>

namespace {
// The zone reads a negative line as the caret's line; for a script it names no line at all.
int NoCaretLine(int line) { return line < 0 ? INT_MAX : line; }

// Methods of one int argument and an int result.
template <int (*Query)(Page&, int)>
PyObject* IntOfInt(PyObject* self, PyObject* args) {
  PyObject* a;
  int value = 0, result = 0;
  // Parsing comes first and || stops there on failure, so Convert never sees an unset a. A nullptr
  // returned from here tells the interpreter that an exception is set, so a failing step has to
  // have raised one.
  if (!PyArg_ParseTuple(args, "O", &a) || !Convert(a, value)) return nullptr;
  // Query's answer is written through a reference into this frame and read on the next line, so
  // the call must be over by the time OnPage returns true.
  if (!OnPage(self, [&](Page& page) { result = Query(page, value); })) return nullptr;
  return ToPyObject(result);
}

int LineLength(Page& page, int line) { return page.GetLineLength(NoCaretLine(line)); }
int LineOfOffset(Page& page, int offset) { return page.GetLineOfPos(offset); }
int LineStart(Page& page, int line) { return page.GetLineStartIndex(NoCaretLine(line)); }
// Each half applies NoCaretLine on its own, so -1 becomes INT_MAX in both and never mixes in the
// caret's line. A line that starts at 20 with length 7 ends at 27.
int LineEnd(Page& page, int line) { return LineStart(page, line) + LineLength(page, line); }
int LineSafeStart(Page& page, int line) { return page.GetLineSafeStartIndex(NoCaretLine(line)); }
int LineIndentLevel(Page& page, int line) { return page.GetLineIndentLevel(NoCaretLine(line)); }
// Counts from 0: with offset 25 on a line that starts at 20 the column is 5. The offset is not a
// line, so NoCaretLine has no part here.
int ColumnOfOffset(Page& page, int offset) { return offset - page.GetLineStartIndex(page.GetLineOfPos(offset)); }

// Methods without arguments and without a result; modal ones may put a question or a dialog
// in front of the user.
template <void (*Action)(Page&), bool modal = false>
PyObject* Do(PyObject* self, PyObject*) {
  if (!OnPage(
          self, [](Page& page) { Action(page); }, modal))
    return nullptr;
  Py_RETURN_NONE;
}

void Focus(Page& page) { page.Focus(); }
void Close(Page& page) {
  page.Focus();
  page.Close();
}
void Undo(Page& page) { page.Undo(); }
void Redo(Page& page) { page.Redo(); }
void Reload(Page& page) { page.LoadFile(std::wstring(), false); }

// Methods without arguments and a bool result.
template <bool (*Query)(Page&), bool modal = false>
PyObject* Ask(PyObject* self, PyObject*) {
  bool result = false;
  if (!OnPage(
          self, [&](Page& page) { result = Query(page); }, modal))
    return nullptr;
  return PyBool_FromLong(result);
}

bool FindNext(Page& page) { return page.FindNext(); }
// False when nothing was written: a read-only page, a refused or failed save.
bool Save(Page& page) { return page.SaveFile(std::wstring()); }
bool FindPrevious(Page& page) { return page.FindPrev(); }

PyObject* AddEvent(PyObject* self, PyObject* args) {
  PyObject *a, *b, *callable = nullptr;
  std::string name;
  ConversionErrors errors;
  // Each conversion is an argument of the call chain, so all of them run even when one fails, and
  // Raised() is asked once at the end. The || still keeps them from running on unset pointers when
  // the parsing fails. The other methods with several arguments use the same form.
  if (!PyArg_ParseTuple(args, "OO", &a, &b) || errors(ConvertCallableOrNone(b, callable))(Convert(a, name)).Raised())
    return nullptr;
  int id = 0;
  if (!OnPage(self, [&](Page& page) { id = page.AddEvent(name, callable); })) return nullptr;
  // A script has to keep this number: removeEvent wants it along with the name.
  return ToPyObject(id);
}

PyObject* RemoveEvent(PyObject* self, PyObject* args) {
  PyObject *a, *b;
  std::string name;
  int id = 0;
  bool removed = false;
  ConversionErrors errors;
  if (!PyArg_ParseTuple(args, "OO", &a, &b) || errors(Convert(b, id))(Convert(a, name)).Raised()) return nullptr;
  if (!OnPage(self, [&](Page& page) { removed = page.RemoveEvent(name, id); })) return nullptr;
  return ToPyObject(removed ? 1 : 0);
}

// addGroup and removeGroup: the group is found (or made) and dropped on the UI thread.
template <bool Add>
PyObject* Group(PyObject* self, PyObject* args) {
  PyObject* a;
  std::wstring name;
  if (!PyArg_ParseTuple(args, "O", &a) || !Convert(a, name)) return nullptr;
  if (!OnPage(self, [&](Page& page) {
        // group lives only inside the lambda, so its reference is released there; declared
        // outside, it would be released in the calling thread instead.
        std::shared_ptr<PageGroup> group = PageGroup::getGroup(name);
        if (Add)
          page.AddPageGroup(group);
        else
          page.RemovePageGroup(group);
      }))
    return nullptr;
  Py_RETURN_NONE;
}

PyObject* Select(PyObject* self, PyObject* args) {
  PyObject *a, *b;
  int start = 0, end = 0;
  ConversionErrors errors;
  if (!PyArg_ParseTuple(args, "OO", &a, &b) || errors(Convert(b, end))(Convert(a, start)).Raised()) return nullptr;
  if (!OnPage(self, [&](Page& page) { page.SetSelection(start, end); })) return nullptr;
  Py_RETURN_NONE;
}

PyObject* Line(PyObject* self, PyObject* args) {
  PyObject* a;
  int line = 0;
  std::wstring text;
  if (!PyArg_ParseTuple(args, "O", &a) || !Convert(a, line)) return nullptr;
  // The lambda fills only a C++ string; the Python object is made after OnPage has returned, back
  // in the calling method. Substring does the same.
  if (!OnPage(self, [&](Page& page) { text = page.GetLine(NoCaretLine(line)); })) return nullptr;
  return ToPyObject(text);
}

// licol(offset) -> (line, column); licol(line, column) -> offset, a negative column counting
// back from the line's end.
PyObject* Licol(PyObject* self, PyObject* args) {
  PyObject *a, *b = nullptr;
  int first = 0, second = 0;
  ConversionErrors errors;
  if (!PyArg_ParseTuple(args, "O|O", &a, &b) || errors(ConvertOptional(b, second))(Convert(a, first)).Raised())
    return nullptr;
  // The second argument alone chooses the direction. b starts as nullptr because the parser leaves
  // an omitted argument's variable untouched.
  bool offset = !IsGiven(b);
  int line = 0, result = 0;
  if (!OnPage(self, [&](Page& page) {
        if (offset) {
          line = page.GetLineOfPos(first);
          result = first - page.GetLineStartIndex(line);
        } else {
          // For a line that starts at 20 with length 7, column 3 gives 20 + 3 = 23 and column -1
          // gives 27 - 1 = 26. Column 0 is the start, so no negative column names the end itself.
          // LineStart and LineEnd keep a negative line from meaning the caret's.
          result = (second >= 0 ? LineStart(page, first) : LineEnd(page, first)) + second;
        }
      }))
    return nullptr;
  if (offset) return Py_BuildValue("(ii)", line, result);
  return ToPyObject(result);
}

PyObject* Substring(PyObject* self, PyObject* args) {
  PyObject *a, *b;
  int start = 0, end = 0;
  std::wstring text;
  ConversionErrors errors;
  if (!PyArg_ParseTuple(args, "OO", &a, &b) || errors(Convert(b, end))(Convert(a, start)).Raised()) return nullptr;
  if (!OnPage(self, [&](Page& page) { text = page.GetTextSubstring(start, end); })) return nullptr;
  return ToPyObject(text);
}

// Replace, Insert and Delete all end here. text is held by reference across the OnPage call, which
// suits their locals and also Delete's temporary, as that lives until the return statement is
// done.
PyObject* ReplaceRange(PyObject* self, int start, int end, const std::wstring& text) {
  if (!OnPage(self, [&](Page& page) { page.ReplaceTextRange(start, end, text, true); })) return nullptr;
  Py_RETURN_NONE;
}

PyObject* Replace(PyObject* self, PyObject* args) {
  PyObject *a, *b, *c;
  int start = 0, end = 0;
  std::wstring text;
  ConversionErrors errors;
  if (!PyArg_ParseTuple(args, "OOO", &a, &b, &c) ||
      errors(Convert(c, text))(Convert(b, end))(Convert(a, start)).Raised())
    return nullptr;
  return ReplaceRange(self, start, end, text);
}

PyObject* Insert(PyObject* self, PyObject* args) {
  PyObject *a, *b;
  int offset = 0;
  std::wstring text;
  ConversionErrors errors;
  if (!PyArg_ParseTuple(args, "OO", &a, &b) || errors(Convert(b, text))(Convert(a, offset)).Raised()) return nullptr;
  // Start and end are equal, so nothing is replaced: insert(5, t) becomes the empty range 5 to 5
  // with t put in.
  return ReplaceRange(self, offset, offset, text);
}

PyObject* Delete(PyObject* self, PyObject* args) {
  PyObject *a, *b;
  int start = 0, end = 0;
  ConversionErrors errors;
  if (!PyArg_ParseTuple(args, "OO", &a, &b) || errors(Convert(b, end))(Convert(a, start)).Raised()) return nullptr;
  return ReplaceRange(self, start, end, std::wstring());
}

PyObject* PushUndoState(PyObject* self, PyObject* args) {
  PyObject* a;
  // Any object is accepted: nothing here looks for the methods that undo and redo later call on it
  // by name.
  if (!PyArg_ParseTuple(args, "O", &a)) return nullptr;
  // Made here, under the lock, so that the record's reference is counted before it is shared.
  std::shared_ptr<UndoState> state = std::make_shared<PyProxyUndoState>(PyObjectHolder(a));
  if (!OnPage(self, [&](Page& page) { page.PushUndoState(state, false); })) return nullptr;
  Py_RETURN_NONE;
}

PyObject* Find(PyObject* self, PyObject* args, PyObject* keywords) {
  // Scripts pass these names as keywords, so each spelling, "stealthty" included, is part of the
  // interface. Their order must match the format and the pointers after it, and the nullptr ends
  // the list.
  static const char* names[] = {"term", "scase", "regex", "up", "stealthty", nullptr};
  PyObject *a, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
  std::wstring term;
  bool scase = false, regex = false, up = false, stealthy = false;
  ConversionErrors errors;
  // An option left out reaches Convert as nullptr, which converts to false as it does when a
  // property is deleted.
  if (!PyArg_ParseTupleAndKeywords(args, keywords, "O|OOOO", const_cast<char**>(names), &a, &b, &c, &d, &e) ||
      errors(Convert(e, stealthy))(Convert(d, up))(Convert(c, regex))(Convert(b, scase))(Convert(a, term)).Raised())
    return nullptr;
  bool found = false;
  if (!OnPage(self, [&](Page& page) { found = page.Find(term, scase, regex, up, stealthy); })) return nullptr;
  return PyBool_FromLong(found);
}

PyObject* SearchReplace(PyObject* self, PyObject* args, PyObject* keywords) {
  // The positions differ from find's: scase and regex come third and fourth, and there is no up.
  static const char* names[] = {"search", "replacement", "scase", "regex", "stealthty", nullptr};
  PyObject *a, *b, *c = nullptr, *d = nullptr, *e = nullptr;
  std::wstring search, replacement;
  bool scase = false, regex = false, stealthy = false;
  ConversionErrors errors;
  if (!PyArg_ParseTupleAndKeywords(args, keywords, "OO|OOO", const_cast<char**>(names), &a, &b, &c, &d, &e) ||
      errors(Convert(e, stealthy))(Convert(d, regex))(Convert(c, scase))(Convert(b, replacement))(Convert(a, search))
          .Raised())
    return nullptr;
  if (!OnPage(self, [&](Page& page) { page.FindReplace(search, replacement, scase, regex, stealthy); })) return nullptr;
  Py_RETURN_NONE;
}

// doteditorconfig(key, default): the first top-level value of key in the page's .editorconfig
// properties, else the default's text, else None.
PyObject* DotEditorConfig(PyObject* self, PyObject* args) {
  PyObject *a, *b = nullptr;
  std::string key, fallback;
  ConversionErrors errors;
  if (!PyArg_ParseTuple(args, "O|O", &a, &b) || errors(ConvertOptional(b, fallback))(Convert(a, key)).Raised())
    return nullptr;
  bool found = false;
  std::string value;
  if (!OnPage(self, [&](Page& page) {
        // stored points into the page's own properties, so the value is copied before the lambda
        // ends. found is kept apart from value so that a stored but empty value still wins over
        // the default.
        const std::string* stored = page.editorConfig.first(key.c_str());
        found = stored != nullptr;
        if (found) value = *stored;
      }))
    return nullptr;
  if (!found && !IsGiven(b)) Py_RETURN_NONE;
  return ToPyObject(CodePageToWide(found ? value : fallback, CP_UTF8));
}

}  // namespace

// CPython wants a method table ended by a null entry and keeps pointers into it. This list has no
// such entry, so the table made from it must add one and outlive the type.
std::vector<PyMethodDef> PageMethods() {
  // The flags must fit the function's shape: Do and Ask ignore their second parameter and go with
  // METH_NOARGS, while the three-parameter functions pass through WithKeywords and need
  // METH_KEYWORDS.
  return {{"addEvent", AddEvent, METH_VARARGS, nullptr},
          {"removeEvent", RemoveEvent, METH_VARARGS, nullptr},
          {"addGroup", Group<true>, METH_VARARGS, nullptr},
          {"removeGroup", Group<false>, METH_VARARGS, nullptr},
          {"select", Select, METH_VARARGS, nullptr},
          {"line", Line, METH_VARARGS, nullptr},
          {"lineLength", IntOfInt<LineLength>, METH_VARARGS, nullptr},
          {"lineOfOffset", IntOfInt<LineOfOffset>, METH_VARARGS, nullptr},
          {"lineStartOffset", IntOfInt<LineStart>, METH_VARARGS, nullptr},
          {"lineEndOffset", IntOfInt<LineEnd>, METH_VARARGS, nullptr},
          {"lineSafeStartOffset", IntOfInt<LineSafeStart>, METH_VARARGS, nullptr},
          {"lineIndentLevel", IntOfInt<LineIndentLevel>, METH_VARARGS, nullptr},
          {"columnOfOffset", IntOfInt<ColumnOfOffset>, METH_VARARGS, nullptr},
          {"licol", Licol, METH_VARARGS, nullptr},
          {"substring", Substring, METH_VARARGS, nullptr},
          {"replace", Replace, METH_VARARGS, nullptr},
          {"insert", Insert, METH_VARARGS, nullptr},
          {"delete", Delete, METH_VARARGS, nullptr},
          {"focus", Do<Focus>, METH_NOARGS, nullptr},
          {"close", Do<Close, true>, METH_NOARGS, nullptr},
          {"pushUndoState", PushUndoState, METH_VARARGS, nullptr},
          {"undo", Do<Undo>, METH_NOARGS, nullptr},
          {"redo", Do<Redo>, METH_NOARGS, nullptr},
          {"save", Ask<Save, true>, METH_NOARGS, nullptr},
          {"reload", Do<Reload, true>, METH_NOARGS, nullptr},
          {"find", WithKeywords(Find), METH_VARARGS | METH_KEYWORDS, nullptr},
          {"findNext", Ask<FindNext>, METH_NOARGS, nullptr},
          {"findPrevious", Ask<FindPrevious>, METH_NOARGS, nullptr},
          {"searchReplace", WithKeywords(SearchReplace), METH_VARARGS | METH_KEYWORDS, nullptr},
          {"doteditorconfig", DotEditorConfig, METH_VARARGS, nullptr}};
}
