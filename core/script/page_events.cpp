// A page's script events: their names, and script handlers connected to and removed from them.
#include "core/page/page_internal.hpp"
#include "core/script/py_callable.hpp"
#include <cstring>

PageScriptObjectFactory pageScriptObjectFactory = nullptr;

namespace {
// Position is meaning here: "save" stands at 3 and case 3 connects page.save. A name inserted in
// the middle would send those after it to the wrong signals.
const char* const kEventNames[] = {"keyDown", "keyUp",      "keyPress",   "save",        "beforeSave",
                                   "load",    "attrChange", "status",     "fileDropped", "contextMenu",
                                   "enter",   "activated",  "deactivated"};
}  // namespace

// The match is exact and case-sensitive, so "keydown" gives -1.
int PageEventIndex(const std::string& name) {
  for (int i = 0; i < static_cast<int>(sizeof kEventNames / sizeof kEventNames[0]); ++i)
    if (name == kEventNames[i]) return i;
  return -1;
}

void SetPageScriptObjectFactory(PageScriptObjectFactory factory) { pageScriptObjectFactory = factory; }

namespace {
// The signal of the event of that index handed to connect (a generic callable).
template <typename Connect>
boost::signals2::connection OnSignal(Page& page, int index, Connect connect) {
  switch (index) {
    case 0: return connect(page.keyDown);
    case 1: return connect(page.keyUp);
    case 2: return connect(page.keyPress);
    case 3: return connect(page.save);
    case 4: return connect(page.beforeSave);
    case 5: return connect(page.load);
    case 6: return connect(page.attrChange);
    case 7: return connect(page.status);
    case 8: return connect(page.fileDropped);
    case 9: return connect(page.contextMenu);
    case 10: return connect(page.enter);
    case 11: return connect(page.activated);
    case 12: return connect(page.deactivated);
  }
  return boost::signals2::connection();
}

// Script handlers go at the back, ungrouped, so they run after every grouped native handler;
// None stands for a handler that does nothing.
boost::signals2::connection ConnectScriptHandler(Page& page, int index, PyGenericFunc callable) {
  return OnSignal(page, index, [callable](auto& signal) { return ConnectScriptCallable(signal, callable); });
}
}  // namespace

int Page::AddEvent(const std::string& name, PyGenericFunc callable) {
  int index = PageEventIndex(name);
  if (index < 0) return 0;
  boost::signals2::connection connection = ConnectScriptHandler(*this, index, callable);
  return connection.connected() ? AddSignalConnection(connection) : 0;
}

// The id alone selects the connection; the name plays no part.
bool Page::RemoveEvent(const std::string&, int id) {
  boost::signals2::connection connection = RemoveSignalConnection(id);
  // Taken before disconnect so that the result tells whether the handler was still connected.
  bool connected = connection.connected();
  connection.disconnect();
  return connected;
}
