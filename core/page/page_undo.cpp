// The page's own undo history: the record kinds, the history rules and the page operations
// that use them. The edit control's own undo is never used.
#include "core/page/undo.hpp"
#include "core/page/status_outcome.hpp"
#include "core/win32/window_text.hpp"
#include <algorithm>

namespace {
// Turns recorded changes into edits that can be played backwards or forwards, on the page's zone
// or on a plain string. The text records compute a TextEdit from their stored offsets and text,
// and ApplyTextEdit carries it out; the proxy record hands the step to a registered caller
// instead. History and position work as a pair: position counts the records now in force, so those
// before it can be undone and those from it on redone. ReplaceTextRange changes the zone first and
// then pushes its record, whereas Undo and Redo move the position first and then apply the record.
PyProxyUndoCaller pyProxyUndoCaller = nullptr;

int Length(const std::wstring& text) { return static_cast<int>(text.size()); }

// An offset outside the text lands on its nearest end: with length 10, -2 gives 0 and 14 gives 10.
int Clamp(int offset, int length) { return std::max(0, std::min(offset, length)); }

// [start, end) of the zone replaced by text, not undoable by the control. A range that text
// replaces is taken out first: Wine's edit control lays out a range and its replacement in one
// EM_REPLACESEL about twice as slowly as the deletion followed by the insertion (a 5 MB text
// replaced whole, 6.3 s against 3.0 s), and no faster for a short range.
void ReplaceInZone(HWND zone, int start, int end, const std::wstring& text) {
  SendMessageW(zone, EM_SETSEL, start, end);
  // The deletion leaves an empty selection at start, which is where the next message inserts. With
  // empty text this step is skipped, since the next message alone deletes the range.
  if (start != end && !text.empty()) SendMessageW(zone, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
  SendMessageW(zone, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}
}  // namespace

// The string form leaves selStart and selEnd unused, and clamps offsets because
// std::wstring::replace throws when its start lies past the end.
void ApplyTextEdit(std::wstring& text, const TextEdit& edit) {
  int length = Length(text);
  int start = Clamp(edit.start, length), end = Clamp(edit.end, length);
  if (end < start) std::swap(start, end);
  text.replace(start, end - start, edit.text);
}

void ApplyTextEdit(Page& page, const TextEdit& edit) {
  ReplaceInZone(page.zone, edit.start, edit.end, edit.text);
  SendMessageW(page.zone, EM_SETSEL, edit.selStart, edit.selEnd);
  if (IsWindowVisible(page.zone)) SendMessageW(page.zone, EM_SCROLLCARET, 0, 0);
}

// ---- TextInserted ----

TextEdit TextInserted::undoEdit() const {
  // The end comes from the current text length, so a record that grew through merge is still
  // removed whole.
  return TextEdit{position, position + Length(text), std::wstring(), position, position};
}

TextEdit TextInserted::redoEdit() const {
  int after = position + Length(text);
  return TextEdit{position, position, text, select ? position : after, after};
}

void TextInserted::undo(Page& page) { ApplyTextEdit(page, undoEdit()); }
void TextInserted::redo(Page& page) { ApplyTextEdit(page, redoEdit()); }

bool TextInserted::merge(const UndoState& next) {
  auto* other = dynamic_cast<const TextInserted*>(&next);
  // Only an insertion starting exactly where this one ends joins it: "ab" at 5 takes one at 7, not
  // one at 6.
  if (!other || other->position != position + Length(text)) return false;
  text += other->text;
  return true;
}

// ---- TextDeleted ----

TextEdit TextDeleted::undoEdit() const {
  int after = start + Length(text);
  // The mode decides what undo leaves behind: the caret before the restored text, the text
  // selected, or the caret after it.
  switch (selectMode) {
    case DELETED_CARET_START: return TextEdit{start, start, text, start, start};
    case DELETED_SELECT: return TextEdit{start, start, text, start, end};
    default: return TextEdit{start, start, text, after, after};
  }
}

TextEdit TextDeleted::redoEdit() const { return TextEdit{start, end, std::wstring(), start, start}; }

void TextDeleted::undo(Page& page) { ApplyTextEdit(page, undoEdit()); }
void TextDeleted::redo(Page& page) { ApplyTextEdit(page, redoEdit()); }

bool TextDeleted::merge(const UndoState& next) {
  auto* other = dynamic_cast<const TextDeleted*>(&next);
  if (!other) return false;
  // "c" deleted from [4, 5), then "b" from [3, 4), become "bc" from [3, 5): the older text goes
  // last and end stays.
  if (other->end == start) {  // Backspace run
    text = other->text + text;
    start = other->start;
    return true;
  }
  // Later text moves up to the same start, so "b" and then "c", both deleted from [3, 4), become
  // "bc" from [3, 5).
  if (other->start == start) {  // Delete run
    text += other->text;
    end += Length(other->text);
    return true;
  }
  return false;
}

// ---- TextReplaced ----

TextEdit TextReplaced::undoEdit() const {
  int after = position + Length(oldText);
  return TextEdit{position, position + Length(newText), oldText, select ? position : after, after};
}

TextEdit TextReplaced::redoEdit() const {
  int after = position + Length(newText);
  return TextEdit{position, position + Length(oldText), newText, select ? position : after, after};
}

void TextReplaced::undo(Page& page) { ApplyTextEdit(page, undoEdit()); }
void TextReplaced::redo(Page& page) { ApplyTextEdit(page, redoEdit()); }

// ---- PyProxyUndoState ----

void SetPyProxyUndoCaller(PyProxyUndoCaller caller) { pyProxyUndoCaller = caller; }

void PyProxyUndoState::undo(Page& page) {
  // Without a caller or an object nothing is run, yet the history position has already moved past
  // this record.
  if (pyProxyUndoCaller && !object.empty()) pyProxyUndoCaller(page, object.get(), "undo");
}

void PyProxyUndoState::redo(Page& page) {
  if (pyProxyUndoCaller && !object.empty()) pyProxyUndoCaller(page, object.get(), "redo");
}

// ---- the history ----

bool UndoHistoryPush(UndoHistory& history, int& position, const std::shared_ptr<UndoState>& state, bool tryMerge) {
  if (!state) return false;
  if (position < 0) position = 0;
  // A new change drops the undone records, even when it then merges; their offsets belong to a
  // text that no longer follows.
  if (position < static_cast<int>(history.size())) history.erase(history.begin() + position, history.end());
  int size = static_cast<int>(history.size());
  // True means the previous record absorbed the change, so neither the size nor the position
  // moves.
  if (tryMerge && position > 0 && position <= size && history[position - 1]->merge(*state)) return true;
  // Drops the oldest records until one place is free, so the push below ends at kMaxUndoRecords at
  // most.
  if (history.size() >= kMaxUndoRecords) history.erase(history.begin(), history.end() - (kMaxUndoRecords - 1));
  history.push_back(state);
  position = static_cast<int>(history.size());
  return false;
}

// With three records and position 3, this returns history[2] and leaves position 2;
// UndoHistoryForward then returns the same record and restores 3.
std::shared_ptr<UndoState> UndoHistoryBack(const UndoHistory& history, int& position) {
  if (position <= 0 || position > static_cast<int>(history.size())) return nullptr;
  --position;
  return history[position];
}

std::shared_ptr<UndoState> UndoHistoryForward(const UndoHistory& history, int& position) {
  if (position < 0 || position >= static_cast<int>(history.size())) return nullptr;
  return history[position++];
}

// ---- the page ----

// An edit ends what the status line said about the last command.
void Page::PushUndoState(std::shared_ptr<UndoState> state, bool tryMerge) {
  ClearStatusOutcome();
  UndoHistoryPush(undoHistory, undoPosition, state, tryMerge);
}

// A read-only page takes no edit, its own history's included.
void Page::Undo() {
  // When read-only, the history is not even asked, so the position stays and the undo remains
  // available later.
  std::shared_ptr<UndoState> state = IsReadOnly() ? nullptr : UndoHistoryBack(undoHistory, undoPosition);
  if (state) {
    ClearStatusOutcome();
    state->undo(*this);
  } else {
    MessageBeep(MB_OK);
  }
}

void Page::Redo() {
  std::shared_ptr<UndoState> state = IsReadOnly() ? nullptr : UndoHistoryForward(undoHistory, undoPosition);
  if (state) {
    ClearStatusOutcome();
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
  // Two negative offsets mean the current selection, whatever their values. A single negative one
  // counts from the end: with length 10, (2, -1) becomes [2, 9).
  if (start < 0 && end < 0) {
    start = selStart;
    end = selEnd;
  } else {
    if (start < 0) start += length;
    if (end < 0) end += length;
    start = Clamp(start, length);
    end = Clamp(end, length);
    if (end < start) std::swap(start, end);
  }
  // Must be read before the zone changes, as undo restores exactly this text.
  std::wstring oldText = GetTextSubstring(start, end);
  ReplaceInZone(zone, start, end, text);
  if (keepSelection)
    SendMessageW(zone, EM_SETSEL, selStart, selEnd);
  else
    SendMessageW(zone, EM_SETSEL, start, start + Length(text));
  if (IsWindowVisible(zone)) SendMessageW(zone, EM_SCROLLCARET, 0, 0);
  // The record takes the resolved start, not the caller's possibly negative one, and its select
  // flag makes undo and redo select the text only if this call did.
  PushUndoState(std::make_shared<TextReplaced>(start, oldText, text, !keepSelection), true);
}
