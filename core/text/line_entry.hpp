// What the go-to-line field takes: a number, with an optional sign, in automatic base.
#pragma once
#include "core/abi/api.hpp"
#include <string>

// True when entry, blanks around it aside, is a number with an optional + or - in front, read
// whole with automatic base (0x.. hexadecimal, 0.. octal): "12", "+3", "-2", "0x10", " 7 ". False
// for an empty entry and for anything else ("abc", "12a", "0x", "08").
TLM_API bool IsLineNumberEntry(const std::wstring& entry);
