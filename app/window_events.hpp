// The main window's ten script-visible events and their connection from scripts.
#pragma once
#include "core/py_holder.hpp"
#include "core/signals.hpp"
#include <memory>
#include <string>

class Page;

struct WindowEvents {
  boost::signals2::signal<TextResult(const std::wstring& path), TextSignalCombiner> pageBeforeOpen;
  boost::signals2::signal<void(std::shared_ptr<Page>)> pageOpened;
  boost::signals2::signal<bool(), BoolSignalCombiner> close;
  boost::signals2::signal<void()> resized;
  boost::signals2::signal<void()> activated;
  boost::signals2::signal<void()> deactivated;
  boost::signals2::signal<TextResult(const std::wstring& title), TextSignalCombiner> title;
  boost::signals2::signal<bool(const std::wstring& path, int x, int y), BoolSignalCombiner> fileDropped;
  boost::signals2::signal<bool(const std::wstring& text), BoolSignalCombiner> quickJump;
  boost::signals2::signal<TextResult(const std::wstring& text, int caret), TextSignalCombiner> quickJumpAutocomplete;
};

extern WindowEvents windowEvents;

// Connects a script callable at the back of the named event; the registry id, or 0 for a
// name that is none of the ten (exact comparison) or for a null or None callable.
int ConnectWindowEvent(const std::string& name, PyGenericFunc callable);
// Disconnects the registered connection id, whatever event it belongs to; true when it was
// still connected.
bool DisconnectWindowEvent(const std::string& name, int id);
