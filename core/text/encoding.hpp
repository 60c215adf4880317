// Conversion of document text between bytes and wide text, and the list of encodings.
#pragma once
#include "core/abi/api.hpp"
#include <string>
#include <vector>

// Encoding identifiers of the library's own forms (the rest are Windows code pages or codecs).
enum : int {
  ENC_UTF16LE = 1200,
  ENC_UTF16BE = 1201,
  ENC_UTF16LE_BOM = 1202,
  ENC_UTF16BE_BOM = 1203,
  ENC_UTF32LE = 12000,
  ENC_UTF32BE = 12001,
  ENC_UTF32LE_BOM = 12002,
  ENC_UTF32BE_BOM = 12003,
  ENC_UTF8 = 65001,
  ENC_UTF8_BOM = 65002,
  ENC_ISO8859_15 = 28605,
};

// The bytes of text in encoding. *ok (when given) is false when the conversion failed (an
// unknown code page, a codec error, no interpreter): the result is then not the document.
// *lost (when given) is true when some character has no form in the encoding and was written
// as another one ('?'): the bytes then do not read back as the text.
TLM_API std::string ConvertToEncoding(const std::wstring& text, int encoding, bool* ok = nullptr, bool* lost = nullptr);

// The text of bytes read in encoding. *ok is false when the conversion failed, also when any
// byte of a UTF-8, UTF-16 or UTF-32 text is not part of a character (an invalid sequence, an
// odd last byte): such a text would not save back as its bytes. An encoding with a mark skips
// the mark only where the bytes begin with it; bytes without it are read whole, as the same
// encoding without a mark reads them.
TLM_API std::wstring ConvertFromEncoding(const std::string& bytes, int encoding, bool* ok = nullptr);

// The text of the UTF-8 bytes from byte from on, every byte checked in the same pass that
// measures the text. On an invalid sequence *ok is false, the text empty and *invalidAt (when
// given) the offset where it begins.
TLM_API std::wstring Utf8BytesToText(const std::string& bytes, size_t from, bool* ok, size_t* invalidAt = nullptr);

// The byte-order mark an encoding writes first; "" for one without a mark.
TLM_API std::string EncodingMark(int encoding);
// The form of a mark-carrying encoding without its mark (65002 gives 65001, 1202 gives 1200);
// any other encoding itself.
TLM_API int EncodingWithoutMark(int encoding);
// The encoding bytes are written in when they are read as encoding: a mark-carrying form whose
// mark they lack is its form without the mark, so that saving them unchanged writes them back
// as they were.
TLM_API int EncodingOfBytes(const std::string& bytes, int encoding);

// Every encoding identifier the editor offers, completed on first use. Only read the result.
TLM_API std::vector<int>& getAllAvailableEncodings();

// Whether the codec table (the interpreter) converts this identifier.
TLM_API bool IsCodecEncoding(int encoding);

// Called by a codec conversion while the interpreter is not running yet: waits until it runs
// and tells whether it does. The program installs one while its interpreter starts, so that
// pages opened at start-up convert; without one such conversions fail at once.
typedef bool (*CodecWaiter)();
TLM_API void SetCodecWaiter(CodecWaiter waiter);

// Codec conversions through the embedded interpreter; fail when it is not running.
TLM_API std::wstring DecodeWithCodec(const std::string& bytes, int fromByte, const char* codecName, bool* ok = nullptr);
TLM_API std::string EncodeWithCodec(const std::wstring& text, const std::string& prefix, const char* codecName,
                                    bool* ok = nullptr);
