// Conversion between the zone's CR LF line ends and the line ending of a file (LE_* codes).
// Linear, one allocation each.
#pragma once
#include "core/abi/api.hpp"
#include <string>

// What the file uses for a line break; the zone always holds CR LF.
enum : int { LE_CRLF = 0, LE_LF = 1, LE_CR = 2, LE_RS = 3, LE_LS = 4 };

// The line break of code as one character (U+2028 for LS), or 0 for CR LF or an unknown code.
TLM_API wchar_t SingleLineBreak(int code);
// Every line break of code in text becomes CR LF: LF, CR or U+001E each one CR LF; for LS a
// U+2028 one CR LF and a U+2029 two. Other characters stay (a lone CR in an LF file too).
// Code LE_CRLF, or an unknown code, changes nothing.
TLM_API void LineEndingsToCrLf(std::wstring& text, int code);
// Every CR LF becomes the line break of code (U+2028 for LS). Other characters stay.
TLM_API void LineEndingsFromCrLf(std::wstring& text, int code);
