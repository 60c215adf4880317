// The main window's ten named events and the connection of script handlers to them.
#pragma once
#include "core/page/page.hpp"
#include "core/page/signals.hpp"
#include <string>

struct WindowEvents {
  boost::signals2::signal<TextResult(const std::wstring& path), TextSignalCombiner> pageBeforeOpen;
  boost::signals2::signal<void(PagePtr)> pageOpened;
  boost::signals2::signal<bool(), BoolSignalCombiner> close;
  boost::signals2::signal<void()> resized;
  boost::signals2::signal<void()> activated;
  boost::signals2::signal<void()> deactivated;
  boost::signals2::signal<TextResult(const std::wstring& title), TextSignalCombiner> title;
  boost::signals2::signal<bool(const std::wstring& path, int x, int y), BoolSignalCombiner> fileDropped;
  boost::signals2::signal<bool(const std::wstring& text), BoolSignalCombiner> quickJump;
  boost::signals2::signal<TextResult(const std::wstring& text, int position), TextSignalCombiner> quickJumpAutocomplete;
};

extern WindowEvents windowEvents;

// The index of an event name in the order above (exact, letter case included); -1 for none.
int WindowEventIndex(const std::string& name);

// Wraps a script callable for the signature of the event of that index and connects it at the
// back of its signal (none, or None, connects a handler that does nothing). Installed by the
// scripting layer; until then no script handler connects.
typedef boost::signals2::connection (*WindowEventConnector)(int eventIndex, PyGenericFunc callable);
void SetWindowEventConnector(WindowEventConnector connector);

// The id of the new connection (from the registry shared with page events), or 0.
int ConnectWindowEvent(const std::string& name, PyGenericFunc callable);
// Disconnects the connection of that id, whatever event it belongs to; true when it was
// connected.
bool DisconnectWindowEvent(const std::string& name, int id);
