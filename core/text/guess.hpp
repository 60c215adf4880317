// Guessing how a document is written: encoding from its bytes, line ending and indentation
// from its text. The encoding and indentation look at the first 16384 characters at most; the
// line ending counts the whole text: LS/PS (4) or RS (3) only when they outnumber the CR and LF
// breaks, else the first CR/LF break's kind.
#pragma once
#include "core/abi/api.hpp"

TLM_API int guessEncoding(const unsigned char* bytes, int length, int defaultEncoding, int ansiCodePage,
                          int oemCodePage);
// The encoding of bytes that are valid UTF-8 before invalidAt and not there (a file the guess
// took for UTF-8 from its start): what the guess decides at a byte that begins no UTF-8
// character (28605 for A4, the OEM code page for 80 to A0 but 92, else the ANSI code page), so
// that a file invalid late opens as one invalid early does.
TLM_API int guessEncodingPastUtf8(const unsigned char* bytes, int length, int invalidAt, int ansiCodePage,
                                  int oemCodePage);
TLM_API int guessLineEnding(const wchar_t* text, int length, int defaultLineEnding);
TLM_API int guessIndentationMode(const wchar_t* text, int length, int defaultMode);
