// One search as the find dialog asks for it and the search history keeps it.
#pragma once
#include "core/abi/api.hpp"
#include <string>

enum : int { FIND_CASE_SENSITIVE = 1, FIND_REGEX = 2, FIND_UP = 4 };

// One search: what find next and find previous look for when it is the newest.
struct TLM_API FindRecord {
  std::wstring search;
  std::wstring replacement;  // empty for a plain find
  int flags = 0;             // FIND_* bits; a replace never has FIND_UP
  bool operator==(const FindRecord& other) const {
    return flags == other.flags && search == other.search && replacement == other.replacement;
  }
};
