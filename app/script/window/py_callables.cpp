#include "app/script/window/py_callables.hpp"
#include "app/host/window_events.hpp"
#include <type_traits>

std::vector<std::wstring> toWStringVector(PyObject* object) {
  std::vector<std::wstring> texts;
  if (!object) return texts;
  if (!PySequence_Check(object)) {
    PyErr_Format(PyExc_TypeError, "%s expected, got %s", "sequence", Py_TYPE(object)->tp_name);
    return texts;
  }
  Py_ssize_t size = PySequence_Size(object);
  if (size < 0) return texts;
  for (Py_ssize_t i = 0; i < size; ++i) {
    PyObject* item = PySequence_GetItem(object, i);
    std::wstring text = item ? toWString(item) : std::wstring();
    Py_XDECREF(item);
    texts.push_back(text);
    // Further calls with an exception pending would misbehave: stop at the first failure.
    if (PyErr_Occurred()) break;
  }
  return texts;
}

namespace {
// The signal of the window event of that index handed to connect (a generic callable).
template <typename Connect>
boost::signals2::connection OnWindowSignal(int eventIndex, Connect connect) {
  WindowEvents& e = windowEvents;
  // By name: the order of the events belongs to app/window_events.
  auto is = [eventIndex](const char* name) { return eventIndex == WindowEventIndex(name); };
  if (is("pageBeforeOpen")) return connect(e.pageBeforeOpen);
  if (is("pageOpened")) return connect(e.pageOpened);
  if (is("close")) return connect(e.close);
  if (is("resized")) return connect(e.resized);
  if (is("activated")) return connect(e.activated);
  if (is("deactivated")) return connect(e.deactivated);
  if (is("title")) return connect(e.title);
  if (is("fileDropped")) return connect(e.fileDropped);
  if (is("quickJump")) return connect(e.quickJump);
  if (is("quickJumpAutocomplete")) return connect(e.quickJumpAutocomplete);
  return boost::signals2::connection();
}
}  // namespace

boost::signals2::connection ConnectScriptWindowEvent(int eventIndex, PyGenericFunc callable) {
  // None would fail at every firing (and veto every close): it stands for a handler that does
  // nothing.
  if (!callable || callable == Py_None)
    return OnWindowSignal(eventIndex, [](auto& signal) { return ConnectInertHandler(signal); });
  return OnWindowSignal(eventIndex, [callable](auto& signal) {
    typedef typename std::decay_t<decltype(signal)>::signature_type Signature;
    return signal.connect(PyFunc<Signature>(callable), boost::signals2::at_back);
  });
}
