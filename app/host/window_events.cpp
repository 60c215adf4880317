// The main window's named events and the connection of script handlers to them.
#include "app/host/window_events.hpp"

// Connects script handlers to the signals of this one object by name. A name becomes an index, the
// installed connector turns index and callable into a connection, and the shared registry gives
// that connection the id that later disconnects it.
WindowEvents windowEvents;

namespace {
WindowEventConnector windowEventConnector = nullptr;

// The position is the index handed to the connector, "close" being 2, so a reordering here must be
// matched there.
const char* const kEventNames[] = {"pageBeforeOpen", "pageOpened", "close",       "resized",   "activated",
                                   "deactivated",    "title",      "fileDropped", "quickJump", "quickJumpAutocomplete"};
}  // namespace

int WindowEventIndex(const std::string& name) {
  for (int i = 0; i < static_cast<int>(sizeof kEventNames / sizeof *kEventNames); ++i)
    if (name == kEventNames[i]) return i;
  return -1;
}

void SetWindowEventConnector(WindowEventConnector connector) { windowEventConnector = connector; }

int ConnectWindowEvent(const std::string& name, PyGenericFunc callable) {
  int index = WindowEventIndex(name);
  if (index < 0 || !windowEventConnector) return 0;
  boost::signals2::connection connection = windowEventConnector(index, callable);
  if (!connection.connected()) return 0;
  return AddSignalConnection(connection);
}

bool DisconnectWindowEvent(const std::string&, int id) {
  boost::signals2::connection connection = RemoveSignalConnection(id);
  // Read before disconnect(), after which connected() is false for every id.
  bool connected = connection.connected();
  connection.disconnect();
  return connected;
}
