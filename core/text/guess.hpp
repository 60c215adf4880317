// Guessing how a document is written: encoding from its bytes, line ending and indentation
// from its text. Each looks at the first 16384 characters at most.
#pragma once
#include "core/abi/api.hpp"

TLM_API int guessEncoding(const unsigned char* bytes, int length, int defaultEncoding, int ansiCodePage,
                          int oemCodePage);
TLM_API int guessLineEnding(const wchar_t* text, int length, int defaultLineEnding);
TLM_API int guessIndentationMode(const wchar_t* text, int length, int defaultMode);
