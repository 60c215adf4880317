/*
 * Turns a script sequence into wide strings and connects script callables to the main window's
 * events. Connecting wraps the callable in the PyFunc type that fits the signal's signature and
 * adds it at the back, so handlers of the same event run in the order they were connected.
 */
#include "app/script/py_callables.hpp"
#include "app/host/window_events.hpp"

std::vector<std::wstring> toWStringVector(PyObject* object) {
  std::vector<std::wstring> texts;
  if (!object) return texts;
  if (!PySequence_Check(object)) {
    PyErr_Format(PyExc_TypeError, "%s expected, got %s", "\"sequence\"", Py_TYPE(object)->tp_name);
    return texts;
  }
  Py_ssize_t size = PySequence_Size(object);
  // A length method that raises gives -1 with its error set, which is left for the caller.
  if (size < 0) return texts;
  for (Py_ssize_t i = 0; i < size; ++i) {
    // This is a new reference, released once the text is copied. If converting an item shrinks the
    // sequence, a later fetch fails and ends the loop with the error pending.
    PyObject* item = PySequence_GetItem(object, i);
    std::wstring text = item ? toWString(item) : std::wstring();
    Py_XDECREF(item);
    texts.push_back(text);
    // Further calls with an exception pending would misbehave: stop at the first failure.
    if (PyErr_Occurred()) break;
  }
  return texts;
}

boost::signals2::connection ConnectScriptWindowEvent(int eventIndex, PyGenericFunc callable) {
  using boost::signals2::at_back;
  WindowEvents& e = windowEvents;
  // A default connection belongs to no signal, so the caller can tell by connected() that nothing
  // was added; an index that matches no name ends the same way.
  if (!callable || callable == Py_None) return boost::signals2::connection();
  // By name: the order of the events belongs to app/window_events.
  auto is = [eventIndex](const char* name) { return eventIndex == WindowEventIndex(name); };
  if (is("pageBeforeOpen")) return e.pageBeforeOpen.connect(PyFuncTextFilter(callable), at_back);
  if (is("pageOpened")) return e.pageOpened.connect(PyFuncPage(callable), at_back);
  if (is("close")) return e.close.connect(PyFuncQuery(callable), at_back);
  if (is("resized")) return e.resized.connect(PyFuncAction(callable), at_back);
  if (is("activated")) return e.activated.connect(PyFuncAction(callable), at_back);
  if (is("deactivated")) return e.deactivated.connect(PyFuncAction(callable), at_back);
  if (is("title")) return e.title.connect(PyFuncTextFilter(callable), at_back);
  if (is("fileDropped")) return e.fileDropped.connect(PyFuncDrop(callable), at_back);
  if (is("quickJump")) return e.quickJump.connect(PyFuncTextQuery(callable), at_back);
  if (is("quickJumpAutocomplete")) return e.quickJumpAutocomplete.connect(PyFuncAutocomplete(callable), at_back);
  return boost::signals2::connection();
}
