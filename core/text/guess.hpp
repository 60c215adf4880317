// Guessing how a document is written: encoding from its bytes, line ending and indentation
// from its text. The encoding and indentation look at the first 16384 characters at most; the
// line ending counts the whole text: LS/PS (4) or RS (3) only when they outnumber the CR and LF
// breaks, else the first CR/LF break's kind.
#pragma once
#include "core/abi/api.hpp"

TLM_API int guessEncoding(const unsigned char* bytes, int length, int defaultEncoding, int ansiCodePage,
                          int oemCodePage);
TLM_API int guessLineEnding(const wchar_t* text, int length, int defaultLineEnding);
TLM_API int guessIndentationMode(const wchar_t* text, int length, int defaultMode);
