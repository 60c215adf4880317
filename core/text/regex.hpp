// Regular-expression search and replace over wide text, and the line/column suffix of paths.
// Errors of the engine (bad patterns, complexity or memory limits) come back as plain results:
// no match, or the text unchanged. Only preg_check, when asked, lets them through.
#pragma once
#include "core/abi/api.hpp"
#include <string>
#include <utility>

// Whether pattern compiles as a regular expression; with raise, the engine's error (a
// std::exception carrying its message) is thrown instead of giving false.
TLM_API bool preg_check(const std::wstring& pattern, bool raise);

// The first match that starts at position or later, as (start, end) offsets into text;
// (-1, -1) when there is none. The text before position is context for anchors and look-behind.
TLM_API std::pair<int, int> preg_search(const std::wstring& text, const std::wstring& pattern, int position, bool icase,
                                        bool literal);

// The last of the successive matches from the start of text that starts before position, when it
// also ends at or before position; else (-1, -1).
TLM_API std::pair<int, int> preg_rsearch(const std::wstring& text, const std::wstring& pattern, int position,
                                         bool icase, bool literal);

// Every match replaced: by a Perl-style format ($1, $&) in regular-expression mode, by the
// replacement itself in literal mode. The text unchanged when the pattern or format fails.
TLM_API std::wstring preg_replace(const std::wstring& text, const std::wstring& pattern,
                                  const std::wstring& replacement, bool icase, bool literal);
// The same, with the number of matches replaced in count (0 when the pattern or format fails).
TLM_API std::wstring preg_replace(const std::wstring& text, const std::wstring& pattern,
                                  const std::wstring& replacement, bool icase, bool literal, int& count);

// Cuts a ":line" or ":line:column" suffix off path into line and column (column 1 when only the
// line is given); nothing changes when path has no such suffix.
TLM_API void ParseLineCol(std::wstring& path, int& line, int& column);

// Literal-mode patterns write control characters as ^t ^f ^v ^b ^n ^r ^e, and a caret as ^^.
// The text unchanged when literal is false.
TLM_API std::wstring ExpandCaretEscapes(const std::wstring& text, bool literal);
