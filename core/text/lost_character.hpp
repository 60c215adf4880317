// Where a text first holds a character that an encoding has no form for, told the way a user
// finds it: the character, its line and its column.
#pragma once
#include "core/abi/api.hpp"
#include <cstddef>
#include <string>

struct TLM_API LostCharacter {
  bool found = false;
  unsigned long code = 0;  // the code point (a lone surrogate as itself)
  std::wstring units;      // the character as text (one or two UTF-16 units)
  int line = 0;            // from 1
  int column = 0;          // from 1, in UTF-16 units as the status line counts them
};

// The first character of text (CR LF line ends) that a save in encoding would write as another
// one: a character a code page lacks (its look-alikes count as lost), a lone surrogate in
// UTF-8. Nothing found for the encodings that hold every character or fail instead.
TLM_API LostCharacter FirstLostCharacter(const std::wstring& text, int encoding);
