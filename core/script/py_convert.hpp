// The conversions between script values and native values, one name for each direction:
// Convert (a script argument to a native value) and ToPyObject (a native value to a new script
// object). Every script entry point and every PyFunc call converts through these.
#pragma once
#include "core/abi/any.hpp"
#include "core/abi/api.hpp"
#include "core/abi/py_holder.hpp"
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Page;
typedef std::shared_ptr<Page> PagePtr;

// Script to native: conversions of one argument, which take or drop no reference of it. A
// null object (an optional argument not given) leaves out as it is and succeeds, so the
// caller's default stands; a failure returns false with the interpreter's error set and leaves
// out as it is too. Any error pending after the conversion (an OverflowError of a huge int
// included) makes it fail.
// An int or a subclass of int (bool included); else TypeError "\"int\" expected, got <type>".
TLM_API bool Convert(PyObject* object, int& out);
// The truth value of an int or a subclass; else TypeError "\"bool\" expected, got <type>".
TLM_API bool Convert(PyObject* object, bool& out);
// A float or a subclass (an int is refused); else TypeError "\"float\" expected, got <type>".
TLM_API bool Convert(PyObject* object, double& out);
// A str (or a subclass) up to its first NUL; any other object through str(), whose error fails
// the conversion.
TLM_API bool Convert(PyObject* object, std::wstring& out);
// As the wide form, then UTF-8.
TLM_API bool Convert(PyObject* object, std::string& out);
// The library's wide-text conversion under the name extension DLLs call: Convert's text as a
// value. Null gives the empty text; a str() that raises gives the empty text and leaves its
// error pending for the caller.
TLM_API std::wstring toWString(PyObject* object);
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
TLM_API bool ConvertCallableOrNone(PyObject* object, PyObjectHolder& out);

// An optional argument that was given, and given as something else than None: where None
// counts as not given.
inline bool IsGiven(PyObject* object) { return object && object != Py_None; }
// As Convert, and None too leaves out as it is (a default of None, not the text "None").
template <typename T>
bool ConvertOptional(PyObject* object, T& out) {
  return !IsGiven(object) || Convert(object, out);
}

// Native to script: each gives a new reference, or null with the error set when the
// interpreter cannot build the object.
// A str of the same length (NUL characters and lone surrogates kept).
TLM_API PyObject* ToPyObject(const std::wstring& text);
TLM_API PyObject* ToPyObject(int value);
TLM_API PyObject* ToPyObject(bool value);
// A text literal would become a bool: texts go as std::wstring.
PyObject* ToPyObject(const wchar_t* text) = delete;
// The page's script object, or None while pages have none.
TLM_API PyObject* ToPyObject(const PagePtr& page);
// Empty and nullptr give None; int, wide and UTF-8 text, bool, vectors of texts or ints and
// the pairs events carry give their Python forms; any other held type gives None.
TLM_API PyObject* ToPyObject(const morvi_any& value);
