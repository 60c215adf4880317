// The connection of script handlers to the main window's events.
#include "app/script/window/py_callables.hpp"
#include "app/host/window_events.hpp"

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
  // None stands for a handler that does nothing.
  return OnWindowSignal(eventIndex, [callable](auto& signal) { return ConnectScriptCallable(signal, callable); });
}
