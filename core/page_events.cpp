/*
 * Maps event names to indexes and joins script callables to a page's signals through a connector
 * function installed at run time. AddEvent looks up the name, passes the index and callable to the
 * connector and trades a live connection for an id, which RemoveEvent later takes back. Until
 * SetPageEventConnector has supplied a connector, AddEvent returns 0.
 */
#include "core/page_internal.hpp"
#include <cstring>

PageScriptObjectFactory pageScriptObjectFactory = nullptr;

namespace {
PageEventConnector pageEventConnector = nullptr;

const char* const kEventNames[] = {"keyDown", "keyUp",      "keyPress",   "save",        "beforeSave",
                                   "load",    "attrChange", "status",     "fileDropped", "contextMenu",
                                   "enter",   "activated",  "deactivated"};
}  // namespace

int PageEventIndex(const std::string& name) {
  for (int i = 0; i < static_cast<int>(sizeof kEventNames / sizeof kEventNames[0]); ++i)
    if (name == kEventNames[i]) return i;
  return -1;
}

void SetPageEventConnector(PageEventConnector connector) { pageEventConnector = connector; }

void SetPageScriptObjectFactory(PageScriptObjectFactory factory) { pageScriptObjectFactory = factory; }

int Page::AddEvent(const std::string& name, PyGenericFunc callable) {
  int index = PageEventIndex(name);
  if (index < 0 || !callable || !pageEventConnector) return 0;
  boost::signals2::connection connection = pageEventConnector(*this, index, callable);
  return connection.connected() ? AddSignalConnection(connection) : 0;
}

bool Page::RemoveEvent(const std::string&, int id) {
  boost::signals2::connection connection = RemoveSignalConnection(id);
  // Read before disconnect, after which it would be false even for an id that was live.
  bool connected = connection.connected();
  connection.disconnect();
  return connected;
}
