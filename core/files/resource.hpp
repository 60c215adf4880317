// A resource of the program's own module (never the library's): the command-name table, the
// start-up script.
#pragma once
#include "core/abi/api.hpp"
#include <windows.h>
#include <boost/shared_array.hpp>

class TLM_API Resource {
 public:
  Resource(const wchar_t* name, int type);
  ~Resource();
  Resource(const Resource&) = delete;
  Resource& operator=(const Resource&) = delete;

  int size() const;          // 0 when not found
  const void* data() const;  // null when not loaded
  // The data followed by one zero byte; a missing resource gives the zero byte alone.
  boost::shared_array<char> copy() const;

  HRSRC handle = nullptr;
  HGLOBAL loaded = nullptr;
};
