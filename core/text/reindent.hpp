// Indentation rewrites: pasted text adapted to the line it lands in, and a whole text moved
// from one indentation mode to another.
#pragma once
#include "core/abi/api.hpp"
#include <string>

// Rewrites text in place for a paste into a line whose leading spaces and tabs are indent: the
// indentation all lines share becomes indent, line breaks become CR LF, and the first line loses
// its leading spaces and tabs (it lands at the caret).
TLM_API void ReindentPastedText(std::wstring& text, const std::wstring& indent);

// The text with every line's leading tabs and spaces rewritten: whole levels of oldWidth
// characters (0 or less: one) become that many units of newMode (0 or less: a tab, else that
// many spaces); what lies beyond whole levels is dropped. Lines are split at LF.
TLM_API std::wstring ReplaceIndentText(const std::wstring& text, int oldWidth, int newMode);
