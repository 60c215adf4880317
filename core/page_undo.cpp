// The page's undo history. Only the replaced-range record exists so far; typing, deleting and
// the script records join it later.
#include "core/page.hpp"
#include "core/window_text.hpp"
#include <algorithm>

namespace {
const size_t kMaxUndoRecords = 50;

// Offsets must already be valid for the text as it stands. FALSE keeps the replacement out of the
// edit control's own undo buffer, so the records below have to carry it.
void ReplaceRange(Page& page, int start, int end, const std::wstring& text) {
  SendMessageW(page.zone, EM_SETSEL, start, end);
  SendMessageW(page.zone, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void ScrollIfVisible(Page& page) {
  if (IsWindowVisible(page.zone)) SendMessageW(page.zone, EM_SCROLLCARET, 0, 0);
}
}  // namespace

// The zone holds newText at this point, so its length measures the range to replace. With position
// 5, oldText "ab" and newText "xyz", characters 5 to 8 become "ab" and the selection, if asked
// for, is 5 to 7.
void TextReplaced::undo(Page& page) {
  ReplaceRange(page, position, position + static_cast<int>(newText.size()), oldText);
  if (select) SendMessageW(page.zone, EM_SETSEL, position, position + static_cast<int>(oldText.size()));
  ScrollIfVisible(page);
}

void TextReplaced::redo(Page& page) {
  ReplaceRange(page, position, position + static_cast<int>(oldText.size()), newText);
  if (select) SendMessageW(page.zone, EM_SETSEL, position, position + static_cast<int>(newText.size()));
  ScrollIfVisible(page);
}

// undoPosition splits the history: records before it are applied and can be undone, records from
// it on can be redone.
void Page::PushUndoState(std::shared_ptr<UndoState> state, bool tryMerge) {
  if (!state) return;
  int size = static_cast<int>(undoHistory.size());
  if (undoPosition < 0) undoPosition = 0;
  // A new change ends the redo branch: with 5 records and undoPosition 3, records 3 and 4 are
  // dropped.
  if (undoPosition < size) undoHistory.erase(undoHistory.begin() + undoPosition, undoHistory.end());
  size = static_cast<int>(undoHistory.size());
  // A true merge means the last applied record has absorbed this one, so the history and
  // undoPosition stay as they are.
  if (tryMerge && undoPosition > 0 && undoPosition <= size && undoHistory[undoPosition - 1]->merge(*state)) return;
  if (undoHistory.size() >= kMaxUndoRecords) undoHistory.erase(undoHistory.begin());
  undoHistory.push_back(state);
  undoPosition = static_cast<int>(undoHistory.size());
}

void Page::Undo() {
  int size = static_cast<int>(undoHistory.size());
  if (undoPosition > 0 && undoPosition <= size) {
    // Stepping back first makes undoPosition the index of the record to undo; Redo reads its
    // record before stepping forward.
    --undoPosition;
    std::shared_ptr<UndoState> state = undoHistory[undoPosition];
    state->undo(*this);
  } else {
    MessageBeep(MB_OK);
  }
}

void Page::Redo() {
  int size = static_cast<int>(undoHistory.size());
  if (undoPosition >= 0 && undoPosition < size) {
    std::shared_ptr<UndoState> state = undoHistory[undoPosition];
    ++undoPosition;
    state->redo(*this);
  } else {
    MessageBeep(MB_OK);
  }
}

void Page::ReplaceTextRange(int start, int end, const std::wstring& text, bool keepSelection) {
  if (start > 0 && end > 0 && end < start) std::swap(start, end);
  int selStart = 0, selEnd = 0;
  GetSelection(selStart, selEnd);
  int length = GetTextLength();
  if (start < 0 && end < 0) {
    start = selStart;
    end = selEnd;
  } else {
    // One negative offset counts back from the end: with length 10, the range 2, -1 becomes 2 to
    // 9. Two negative offsets mean the current selection instead.
    if (start < 0) start += length;
    if (end < 0) end += length;
    start = std::max(0, std::min(start, length));
    end = std::max(0, std::min(end, length));
    if (end < start) std::swap(start, end);
  }
  // Must be read before the replacement, since the undo record needs the text that is about to
  // vanish.
  std::wstring oldText = GetTextSubstring(start, end);
  ReplaceRange(*this, start, end, text);
  if (keepSelection)
    SendMessageW(zone, EM_SETSEL, selStart, selEnd);
  else
    SendMessageW(zone, EM_SETSEL, start, start + static_cast<int>(text.size()));
  if (IsWindowVisible(zone)) SendMessageW(zone, EM_SCROLLCARET, 0, 0);
  PushUndoState(std::make_shared<TextReplaced>(start, oldText, text, !keepSelection), true);
}
