// How the answers of several event handlers combine, and the process-wide registry of event
// connections by which scripts later remove a handler.
#pragma once
#include "core/abi/any.hpp"
#include "core/abi/api.hpp"
#include <boost/optional.hpp>
#include <boost/signals2.hpp>
#include <string>

// Boolean events: handlers run in calling order, the first false stops the chain and decides;
// no handler (or only true ones) gives true.
struct BoolSignalCombiner {
  typedef bool result_type;
  template <typename InputIterator>
  bool operator()(InputIterator first, InputIterator last) const {
    for (; first != last; ++first)
      if (!*first) return false;
    return true;
  }
};

// Events with a value of any type: each handler's value replaces the result; a bool false
// stops the chain. No handler gives an empty value.
struct AnySignalCombiner {
  typedef morvi_any result_type;
  template <typename InputIterator>
  morvi_any operator()(InputIterator first, InputIterator last) const {
    morvi_any result;
    for (; first != last; ++first) {
      result = *first;
      if (result.type() == typeid(bool) && !any_cast<bool>(result)) break;
    }
    return result;
  }
};

// The optional text a text event's handler gives: none leaves the firer's text alone.
typedef boost::optional<std::wstring> TextResult;

// Text events: every handler runs and sees the firer's text; the last value given wins.
struct TextSignalCombiner {
  typedef TextResult result_type;
  template <typename InputIterator>
  TextResult operator()(InputIterator first, InputIterator last) const {
    TextResult result;
    for (; first != last; ++first) {
      TextResult value = *first;
      if (value) result = value;
    }
    return result;
  }
};

// Registers a connection and returns its id: 101 first, never reused. Dead entries (no longer
// connected) are purged on every call.
TLM_API int AddSignalConnection(const boost::signals2::connection& connection);
// The registered connection of id (an empty one when unknown); the caller disconnects it.
TLM_API boost::signals2::connection RemoveSignalConnection(int id);
