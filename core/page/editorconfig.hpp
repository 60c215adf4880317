// .editorconfig files: which sections apply to a file, and what their keys mean for a page.
// Plain functions; the page applies the results (loading, saving under a new name).
#pragma once
#include "core/abi/api.hpp"
#include "core/files/inifile.hpp"
#include <cstdint>
#include <string>

// The part of path after its last backslash or slash; the whole path when it has neither.
TLM_API std::wstring FileNameOf(const std::wstring& path);

// Whether glob matches the whole of path (parts separated by '/'), letters in any case:
// "*" any run without '/', "**" any run ("**/" also none), "?" one character but '/', "[abc]"
// "[a-z]" "[!abc]" one character of (or not of) the set, "{a,b}" either alternative, "{1..30}"
// an integer in the range written without a leading zero, "\x" the character x itself.
TLM_API bool EditorConfigGlobMatch(const std::wstring& glob, const std::wstring& path);

// Whether the section name applies to the file at relativePath below the folder of the
// .editorconfig (parts separated by '/'): a glob without '/' matches in any folder, one with
// '/' the path from that folder. A '[' without its ']' before a '/' is an ordinary character.
TLM_API bool EditorConfigSectionMatches(const std::wstring& section, const std::wstring& relativePath);

// Merges into properties (keys in lower case) the keys of every section, in the .editorconfig files from the file's
// folder upward (to the first one whose top level sets root), that applies to path: farther
// files first, sections in file order, so nearer and later sections win. Keys already in
// properties stay unless a matching section sets or unsets them.
TLM_API void ReadEditorConfig(const std::wstring& path, IniFile& properties);

// What the properties say, each with def when they say nothing usable.
TLM_API int EditorConfigLineEnding(const IniFile& properties, int def);
TLM_API int EditorConfigEncoding(const IniFile& properties, int def);
// The indentation mode indent_style gives: 0 for tab; for space the size def already has, else
// spaceSize (indent_size, applied next, may still change it).
TLM_API int EditorConfigIndentStyle(const IniFile& properties, int def, int spaceSize = 4);
// In space mode (indentationMode > 0) the mode becomes indent_size; then tabWidth becomes
// tab_width, else indent_size, else the space mode's size. Sizes count only from 1 to 8;
// indent_size "tab" means the tab width.
TLM_API void EditorConfigIndentSizeAndTabWidth(const IniFile& properties, int& indentationMode, int& tabWidth,
                                               bool withTabWidth);
// The PF_NO_* behaviour bits the "_mv_" keys switch off.
TLM_API uint64_t EditorConfigFlagsOff(const IniFile& properties);
TLM_API bool EditorConfigAutoLineBreak(const IniFile& properties);
