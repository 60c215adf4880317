/*
 * Connects script callables to a page's signals by event name and disconnects them by id. AddEvent
 * turns the name into an index, ConnectScriptHandler wraps the callable in the PyFunc type that
 * fits the signal at that index, and the live connection is registered under an id for
 * RemoveEvent. The name table and the switch share one numbering, so they have to change together.
 */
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
// Script handlers go at the back, ungrouped, so they run after every grouped native handler.
boost::signals2::connection ConnectScriptHandler(Page& page, int index, PyGenericFunc callable) {
  using boost::signals2::at_back;
  switch (index) {
    case 0: return page.keyDown.connect(PyFuncKey(callable), at_back);
    case 1: return page.keyUp.connect(PyFuncKey(callable), at_back);
    case 2: return page.keyPress.connect(PyFuncKeyPress(callable), at_back);
    case 3: return page.save.connect(PyFuncText(callable), at_back);
    case 4: return page.beforeSave.connect(PyFuncText(callable), at_back);
    case 5: return page.load.connect(PyFuncText(callable), at_back);
    case 6: return page.attrChange.connect(PyFuncAttrChange(callable), at_back);
    case 7: return page.status.connect(PyFuncText(callable), at_back);
    case 8: return page.fileDropped.connect(PyFuncFileDropped(callable), at_back);
    case 9: return page.contextMenu.connect(PyFuncKey(callable), at_back);
    case 10: return page.enter.connect(PyFuncEnter(callable), at_back);
    case 11: return page.activated.connect(PyFuncPage(callable), at_back);
    case 12: return page.deactivated.connect(PyFuncPage(callable), at_back);
  }
  // A default connection is not connected, which AddEvent turns into id 0.
  return boost::signals2::connection();
}
}  // namespace

int Page::AddEvent(const std::string& name, PyGenericFunc callable) {
  int index = PageEventIndex(name);
  // A missing callable would fail on every firing (and veto every key): connect nothing.
  if (index < 0 || !callable || callable == Py_None) return 0;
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
