// The find, search-and-replace and go-to-line dialogs (templates IDD_FIND and IDD_GO_TO_LINE):
// each takes a record and returns the answer; the caller acts on it.
#pragma once
#include "core/abi/api.hpp"
#include "core/text/find_record.hpp"
#include <windows.h>
#include <string>
#include <vector>

struct TLM_API SearchDialogRecord {
  bool replace = false;             // in: the "Search and replace" form (no direction) instead of "Find"
  std::vector<FindRecord> history;  // in: the searches offered, newest first; the first fills the fields
  FindRecord answer;                // out: the search asked for (FIND_UP never with replace)
};
// IDOK with the answer filled; IDCANCEL; what DialogBoxParamW gives when the dialog cannot
// open. A regular expression that does not compile is refused with a message while the dialog
// stays open.
TLM_API int SearchDialog(HWND owner, SearchDialogRecord& record);

struct TLM_API GoToLineDialogRecord {
  int lineCount = 0;    // in: named in the prompt
  int currentLine = 0;  // in: 0-based, shown 1-based in the field
  std::wstring entry;   // out: the field's text (GoToLineTarget reads it)
};
// IDOK with the entry filled; IDCANCEL; or what DialogBoxParamW gives when it cannot open. An
// entry that is not a number is refused with a message naming the range, while the dialog stays
// open on the field.
TLM_API int GoToLineDialog(HWND owner, GoToLineDialogRecord& record);
