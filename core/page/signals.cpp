/*
 * Keeps event connections in a map under integer ids, and clears out those that have been
 * disconnected whenever one is added or looked up.
 */
#include "core/page/signals.hpp"
#include <unordered_map>

namespace {
// The interpreter lock serialises every caller (scripts add and remove handlers under it).
std::unordered_map<int, boost::signals2::connection> connectionRegistry;
int lastConnectionId = 100;

void PurgeDeadConnections() {
  for (auto it = connectionRegistry.begin(); it != connectionRegistry.end();) {
    if (it->second.connected())
      ++it;
    else
      it = connectionRegistry.erase(it);
  }
}
}  // namespace

int AddSignalConnection(const boost::signals2::connection& connection) {
  PurgeDeadConnections();
  int id = ++lastConnectionId;
  connectionRegistry[id] = connection;
  return id;
}

boost::signals2::connection RemoveSignalConnection(int id) {
  // An unknown id gets an empty entry here, which the purge drops again; a live one stays
  // registered until disconnected.
  boost::signals2::connection copy = connectionRegistry[id];
  PurgeDeadConnections();
  return copy;
}
