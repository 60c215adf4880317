// The bytes a file is to hold, made from the zone's CR LF text in as few passes as possible.
#pragma once
#include "core/abi/api.hpp"
#include "core/text/wide_buffer.hpp"
#include <memory>
#include <string>
#include <string_view>

// A file's bytes, kept in the memory that made them: a string, or the wide text they were
// converted from in place.
class FileBytes {
 public:
  FileBytes() = default;
  explicit FileBytes(std::string bytes) : string_(std::move(bytes)) {}
  FileBytes(std::unique_ptr<wchar_t[]> memory, size_t size) : memory_(std::move(memory)), size_(size) {}
  std::string_view view() const {
    return memory_ ? std::string_view(reinterpret_cast<const char*>(memory_.get()), size_) : std::string_view(string_);
  }

 private:
  std::string string_;
  std::unique_ptr<wchar_t[]> memory_;
  size_t size_ = 0;
};

// text (CR LF line ends) with every CR LF as the line break of lineEnding (LE_* codes), in
// encoding (ENC_* codes). *ok tells whether it converted, *lost whether a character has no form
// in the encoding. UTF-8 goes in one pass that leaves text as it is; any other encoding may
// change text (its line ends converted first).
TLM_API std::string FileBytesFromCrLf(std::wstring& text, int lineEnding, int encoding, bool* ok, bool* lost);

// The UTF-8 bytes (with the byte-order mark when mark) of text (CR LF line ends) with every
// CR LF as the line break of lineEnding, made in text's own memory where they fit; *lost tells
// whether a lone surrogate became U+FFFD. Equal to FileBytesFromCrLf's.
TLM_API FileBytes Utf8FileBytes(WideBuffer text, int lineEnding, bool mark, bool* lost);
