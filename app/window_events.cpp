/*
 * Binds script callables to the global window events and unbinds them by id. ConnectWindowEvent
 * picks the signal by name and wraps the callable in the adapter that fits its signature. The
 * connection then goes to a registry, whose id DisconnectWindowEvent takes to find it again.
 */
#include "app/window_events.hpp"
#include "app/py_callables.hpp"

WindowEvents windowEvents;

int ConnectWindowEvent(const std::string& name, PyGenericFunc callable) {
  if (!callable || callable == Py_None) return 0;
  using boost::signals2::at_back;
  WindowEvents& e = windowEvents;
  boost::signals2::connection connection;
  if (name == "pageBeforeOpen")
    connection = e.pageBeforeOpen.connect(PyFuncTextFilter(callable), at_back);
  else if (name == "pageOpened")
    connection = e.pageOpened.connect(PyFuncPage(callable), at_back);
  else if (name == "close")
    connection = e.close.connect(PyFuncQuery(callable), at_back);
  else if (name == "resized")
    connection = e.resized.connect(PyFuncAction(callable), at_back);
  else if (name == "activated")
    connection = e.activated.connect(PyFuncAction(callable), at_back);
  else if (name == "deactivated")
    connection = e.deactivated.connect(PyFuncAction(callable), at_back);
  else if (name == "title")
    connection = e.title.connect(PyFuncTextFilter(callable), at_back);
  else if (name == "fileDropped")
    connection = e.fileDropped.connect(PyFuncDrop(callable), at_back);
  else if (name == "quickJump")
    connection = e.quickJump.connect(PyFuncTextQuery(callable), at_back);
  else if (name == "quickJumpAutocomplete")
    connection = e.quickJumpAutocomplete.connect(PyFuncAutocomplete(callable), at_back);
  // An unmatched name leaves the connection default-constructed, which counts as not connected:
  // "Close" for "close" registers nothing and gives 0.
  return connection.connected() ? AddSignalConnection(connection) : 0;
}

bool DisconnectWindowEvent(const std::string&, int id) {
  boost::signals2::connection connection = RemoveSignalConnection(id);
  // Read before disconnect(), after which it would be false in every case.
  bool connected = connection.connected();
  connection.disconnect();
  return connected;
}
