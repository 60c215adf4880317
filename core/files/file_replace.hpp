// Putting a whole new content in place of a local file without ever leaving the name without
// a complete file: the old bytes or the new ones, nothing in between.
#pragma once
#include "core/abi/api.hpp"
#include <windows.h>
#include <string>
#include <string_view>

// The name of the editor's own temporary for target: fixed per document, so that one left
// behind by a killed save is recognised and replaced by the next save of that document.
TLM_API std::wstring SaveTemporaryName(const std::wstring& target);

// Writes bytes to the temporary beside target and renames it over target in one step,
// keeping target's attributes. When another program holds target open so that it cannot be
// replaced, target is written in place instead, with the new content kept in the temporary
// until the write is verified. False with the last error set on any failure; target is then
// as it was, except when the in-place write failed part-way: keptCopy (when given) then names
// the temporary that holds the complete new content.
TLM_API bool ReplaceLocalFile(const std::wstring& target, std::string_view bytes, std::wstring* keptCopy);

// Replaces the whole content of path with bytes without ever leaving a partly written file in
// place of the old one: a plain file (or file URL) is written to a temporary in its folder,
// which then replaces the old one in one rename; a file another program holds open is written
// in place, verified, with the temporary kept until then. On failure the last error tells why
// and the old file is as it was, unless keptCopy (when given) is then set: it names the
// temporary holding the complete new content after an in-place write failed part-way. Stream
// names and other handler paths cannot be replaced and are written directly. True when every
// byte reached its place.
TLM_API bool ReplaceFileContent(const std::wstring& path, std::string_view bytes, std::wstring* keptCopy = nullptr);
