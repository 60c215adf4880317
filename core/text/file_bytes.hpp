// The bytes a file is to hold, made from the zone's CR LF text in as few passes as possible.
#pragma once
#include "core/abi/api.hpp"
#include <string>

// text (CR LF line ends) with every CR LF as the line break of lineEnding (LE_* codes), in
// encoding (ENC_* codes). *ok tells whether it converted, *lost whether a character has no form
// in the encoding. UTF-8 goes in one pass that leaves text as it is; any other encoding may
// change text (its line ends converted first).
TLM_API std::string FileBytesFromCrLf(std::wstring& text, int lineEnding, int encoding, bool* ok, bool* lost);
