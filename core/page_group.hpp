// A named set of menu items and accelerators shown while a page that holds it is current.
// Only the name is used so far; the menu entries and the registry of groups come later.
#pragma once
#include "core/api.hpp"
#include <windows.h>
#include <string>

class TLM_API PageGroup {
 public:
  explicit PageGroup(const std::wstring& name) : name(name) {}
  const std::wstring name;
  HACCEL accelerators = nullptr;
};
