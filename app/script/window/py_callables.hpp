// The program's own script callables: the PyFunc instances of the main window's events, of
// script accelerators and of command and timer callbacks, and the connection of script handlers
// to the main window's events.
#pragma once
#include "core/script/py_callable.hpp"
#include <string>

typedef PyFunc<bool()> PyFuncQuery;                                       // close
typedef PyFunc<TextResult(const std::wstring&)> PyFuncTextFilter;         // title, pageBeforeOpen
typedef PyFunc<bool(const std::wstring&)> PyFuncTextQuery;                // quickJump
typedef PyFunc<TextResult(const std::wstring&, int)> PyFuncAutocomplete;  // quickJumpAutocomplete
typedef PyFunc<bool(const std::wstring&, int, int)> PyFuncDrop;           // fileDropped
typedef PyFunc<void()> PyFuncAction;  // resized, activated, deactivated, accelerators, callbacks
// pageOpened uses the library's PyFuncPage.

// The scripting layer's connector of the main window's events: wraps callable for the
// signature of the event of that index (WindowEventIndex) and connects it at the back.
boost::signals2::connection ConnectScriptWindowEvent(int eventIndex, PyGenericFunc callable);
