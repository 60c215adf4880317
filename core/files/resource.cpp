/*
 * Looks up a resource in the executable's module and exposes its bytes in place or as a copy.
 */
#include "core/files/resource.hpp"
#include <cstring>

Resource::Resource(const wchar_t* name, int type) {
  handle = FindResourceW(nullptr, name, MAKEINTRESOURCEW(type));
  if (handle) loaded = LoadResource(nullptr, handle);
}

Resource::~Resource() {
  if (loaded) FreeResource(loaded);
}

int Resource::size() const { return handle ? static_cast<int>(SizeofResource(nullptr, handle)) : 0; }

const void* Resource::data() const { return loaded ? LockResource(loaded) : nullptr; }

boost::shared_array<char> Resource::copy() const {
  const void* bytes = data();
  // The count follows the data pointer: a resource that was found but not loaded counts as empty,
  // so memcpy gets no null source.
  int count = bytes ? size() : 0;
  boost::shared_array<char> out(new char[count + 1]);
  if (count > 0) std::memcpy(out.get(), bytes, count);
  out[count] = 0;
  return out;
}
