// The search history shared by all pages, and the computations of find and go-to-line that
// need no window.
#pragma once
#include "core/abi/api.hpp"
#include "core/text/find_record.hpp"
#include <list>
#include <string>
#include <utility>
#include <vector>

// Puts record at the front of history, removing the first equal record; true when one was
// removed.
TLM_API bool AddToSearchHistory(std::list<FindRecord>& history, const FindRecord& record);

// The shared history, newest first (a copy), and its reset. UI thread only.
TLM_API std::vector<FindRecord> SearchHistory();
TLM_API void ClearSearchHistory();

// The next match of record at from or later. An empty match right at from is skipped (one
// character further, a CR LF as one), so that find next never stays on the same place.
TLM_API std::pair<int, int> FindForward(const std::wstring& text, const FindRecord& record, int from);
// The previous match of record before from.
TLM_API std::pair<int, int> FindBackward(const std::wstring& text, const FindRecord& record, int from);

// The 0-based line that the go-to-line entry names: a number with automatic base (0x.. hex,
// 0.. octal), relative to currentLine when it begins with + or -, else 1-based; clamped to the
// lines there are. No digits read as 0, so the first line.
TLM_API int GoToLineTarget(const std::wstring& entry, int currentLine, int lineCount);
