// The one pattern every script entry point follows. Arguments are parsed with the formats the
// API documents, then converted with Convert, which returns false with the interpreter's error
// set, so a body reads
//   if (!PyArg_ParseTuple(args, "OO", &a, &b) || !Convert(b, id) || !Convert(a, name)) return nullptr;
// Work on the shell's or a page's state runs on the UI thread through RunOnUIThread, which
// releases the interpreter lock while it waits. Errors with fixed texts have named raisers.
#pragma once
#include "core/abi/api.hpp"
#include "core/abi/python34.hpp"
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Conversions of one argument. A null object (an optional argument not given) leaves out as it
// is and succeeds, so the caller's default stands. A wrong type raises TypeError
// "%s expected, got %s" (the texts of toInt, toBool, toDouble); any error pending after the
// conversion (an OverflowError of a huge int included) makes it fail.
TLM_API bool Convert(PyObject* object, int& out);
TLM_API bool Convert(PyObject* object, bool& out);
TLM_API bool Convert(PyObject* object, double& out);
// A str as it is; any other object through str().
TLM_API bool Convert(PyObject* object, std::wstring& out);
// As the wide form, then UTF-8.
TLM_API bool Convert(PyObject* object, std::string& out);
// A sequence of texts (a str alone counts as one text); anything else raises TypeError
// "sequence expected, got <type>".
TLM_API bool Convert(PyObject* object, std::vector<std::wstring>& out);
// Flags: an int or a subclass of int (bool included), any size, kept as its low 32 bits (so
// flag words with the top bit set pass); anything else raises "\"int\" expected, got <type>".
TLM_API bool ConvertFlags(PyObject* object, unsigned& out);
// Any sequence, one text per item (so a str gives one text per character); anything else raises
// "sequence expected, got <type>".
TLM_API bool ConvertItems(PyObject* object, std::vector<std::wstring>& out);
// A sequence of pairs, each a sequence of exactly two items converted as texts. Entries are
// converted from the last to the first, so the error that stands is that of the last malformed
// one: "sequence of size 2 expected, got <type>".
TLM_API bool ConvertPairs(PyObject* object, std::vector<std::pair<std::wstring, std::wstring>>& out);
// A callable (no reference taken); None and anything that cannot be called raise TypeError
// "object is not callable".
TLM_API bool ConvertCallable(PyObject* object, PyObject*& out);
// The same, but None (and an argument not given) passes and gives null: no callable.
TLM_API bool ConvertCallableOrNone(PyObject* object, PyObject*& out);

// Runs work on the UI thread and returns when it has run: directly when called there, else
// through WM_UICALL with the interpreter lock released for the wait (so event handlers that the
// work fires can run). False, with RuntimeError raised when the calling thread holds the lock,
// when the main window is gone and the work did not run.
TLM_API bool RunOnUIThread(const std::function<void()>& work);
// The same for work that runs a modal loop (a message box, a dialog, a popup menu): the
// interpreter lock is released for the whole time on every thread, the UI thread included, so
// other script threads go on while the box is up. work must touch no script object.
TLM_API bool RunModalOnUIThread(const std::function<void()>& work);
// True on the thread that owns the windows.
TLM_API bool IsUIThread();

// Named raisers; each sets the error and returns null, so a body can `return RaiseX(...)`.
TLM_API PyObject* RaisePageClosed();                               // ValueError "Page is closed"
TLM_API PyObject* RaiseExpected(const char* what, PyObject* got);  // TypeError "%s expected, got %s"
TLM_API PyObject* RaiseNotCallable();                              // TypeError "object is not callable"
// TypeError "sequence of size %d expected, got %s"
TLM_API PyObject* RaiseSequenceSize(int size, PyObject* got);
TLM_API PyObject* RaiseIndexError(const char* text);  // IndexError text
// As Convert, and None too leaves out as it is (a default of None, not the text "None").
TLM_API bool ConvertOptional(PyObject* object, std::wstring& out);

TLM_API PyObject* RaiseNotASubmenu();  // ValueError "not a submenu"

// Conversions of arguments that all run, from the last argument to the first, so that when
// several are wrong the error of the first one in the argument list stands:
//   ConversionErrors errors;
//   if (!PyArg_ParseTuple(args, "OO", &a, &b) || errors(Convert(b, y))(Convert(a, x)).Raised())
//     return nullptr;
// Each call's conversion runs after the call before it has taken that one's error away.
class TLM_API ConversionErrors {
 public:
  ConversionErrors() = default;
  ~ConversionErrors();
  ConversionErrors(const ConversionErrors&) = delete;
  ConversionErrors& operator=(const ConversionErrors&) = delete;
  // Keeps the pending error of a conversion that failed in place of the one kept before.
  ConversionErrors& operator()(bool converted);
  // True, with the kept error set again, when a conversion failed.
  bool Raised();

 private:
  PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
  bool failed = false;
};
TLM_API PyObject* RaiseSystemError(const char* text);  // SystemError text
