// Where bytes stop being UTF-8: the check a decode does first, in one pass that also counts the
// text's length, so that a file invalid at its end costs no more than a valid one.
#pragma once
#include "core/abi/api.hpp"
#include <cstddef>

// The length of the longest start of bytes[0..n) made of whole, valid UTF-8 characters, as a
// strict decoder reads them (no overlong forms, no surrogates, nothing beyond U+10FFFF, no
// sequence cut by the end): n when all of it is valid. *units gets the UTF-16 length of that
// start.
TLM_API size_t Utf8ValidLength(const char* bytes, size_t n, size_t* units);
