// Whether two paths name one file: the one rule behind "one file, one page", followed by every
// way of opening a file and by Save as.
#pragma once
#include "core/abi/api.hpp"
#include <cstdint>
#include <string>

// What tells a file from another: its full path, and, while the file exists, the volume serial
// number and file index the file system gives it (the same for every name of the file: short
// names, links, other spellings).
struct FileIdentity {
  std::wstring path;   // FullFilePath of the name; "" for no file
  bool known = false;  // volume and index were read from the file itself
  uint32_t volume = 0;
  uint64_t index = 0;
};

// The name as the file system reads it: a file URL decoded, made absolute, "/" as "\", "." and
// ".." resolved by the system's own rule, and a short (8.3) name (one with a "~") in its long form
// where the file, or else its folder, exists. A stream name or another handler's path stays as it is.
TLM_API std::wstring FullFilePath(const std::wstring& path);
// Equal without regard to letter case, as the file system compares names.
TLM_API bool SamePathText(const std::wstring& a, const std::wstring& b);
TLM_API FileIdentity IdentifyFile(const std::wstring& path);
// One file: the same full path, or, both existing, the same volume and file index. No name is
// the same file as the empty name.
TLM_API bool SameFile(const FileIdentity& a, const FileIdentity& b);
// The same for a file already identified and a name, which is opened only when its identity can
// still decide.
TLM_API bool SameFile(const FileIdentity& a, const std::wstring& b);
TLM_API bool SameFile(const std::wstring& a, const std::wstring& b);
