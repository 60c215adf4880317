// The kinds of undo record, and the history rules (at most 50 records, redo tail, merging) as
// plain functions over the page's record vector and position.
#pragma once
#include "core/page/page.hpp"
#include <memory>
#include <string>
#include <vector>

// What applying a record does to the text: the range [start, end) becomes text, then the
// selection is (selStart, selEnd).
struct TextEdit {
  int start;
  int end;
  std::wstring text;
  int selStart;
  int selEnd;
};

// Applies an edit to a plain string with the edit control's clamping of offsets.
TLM_API void ApplyTextEdit(std::wstring& text, const TextEdit& edit);
// Applies an edit to the page's zone (not undoable for the control), scrolling when visible.
TLM_API void ApplyTextEdit(Page& page, const TextEdit& edit);

// Text put in at position; typing that continues it merges.
class TLM_API TextInserted : public UndoState {
 public:
  int position;
  std::wstring text;
  bool select;
  TextInserted(int position, const std::wstring& text, bool select) : position(position), text(text), select(select) {}
  void undo(Page& page) override;
  void redo(Page& page) override;
  bool merge(const UndoState& next) override;
  int type() const override { return 1; }
  TextEdit undoEdit() const;
  TextEdit redoEdit() const;
};

// Where the caret goes when a deletion is undone.
enum : int {
  DELETED_CARET_AFTER = 0,  // after the text put back
  DELETED_SELECT = 1,       // the text put back is selected
  DELETED_CARET_START = 2,  // at its start (forward deletions)
};

// Text taken out of [start, end); runs of Backspace or Delete merge.
class TLM_API TextDeleted : public UndoState {
 public:
  int start;
  int end;
  std::wstring text;
  int selectMode;
  TextDeleted(int start, int end, const std::wstring& text, int selectMode)
      : start(start), end(end), text(text), selectMode(selectMode) {}
  void undo(Page& page) override;
  void redo(Page& page) override;
  bool merge(const UndoState& next) override;
  int type() const override { return 2; }
  TextEdit undoEdit() const;
  TextEdit redoEdit() const;
};

// A replaced range (block indentation, replace-all, scripts, re-indentation).
class TLM_API TextReplaced : public UndoState {
 public:
  int position;
  std::wstring oldText;
  std::wstring newText;
  bool select;
  TextReplaced(int position, const std::wstring& oldText, const std::wstring& newText, bool select)
      : position(position), oldText(oldText), newText(newText), select(select) {}
  void undo(Page& page) override;
  void redo(Page& page) override;
  int type() const override { return 3; }
  TextEdit undoEdit() const;
  TextEdit redoEdit() const;
};

// A record of a script: its undo and redo call the object's methods "undo" and "redo" with the
// page's script object. The scripting layer installs the caller; until then both do nothing.
class TLM_API PyProxyUndoState : public UndoState {
 public:
  PyObjectHolder object;
  explicit PyProxyUndoState(const PyObjectHolder& object) : object(object) {}
  void undo(Page& page) override;
  void redo(Page& page) override;
  int type() const override { return 0; }
};
typedef void (*PyProxyUndoCaller)(Page& page, _object* object, const char* method);
TLM_API void SetPyProxyUndoCaller(PyProxyUndoCaller caller);

typedef std::vector<std::shared_ptr<UndoState>> UndoHistory;
enum : size_t { kMaxUndoRecords = 50 };

// Adds a record: the redo tail goes, the newest applied record may absorb it, the oldest goes
// beyond 50 records. position becomes the history's size; true when the record was merged.
TLM_API bool UndoHistoryPush(UndoHistory& history, int& position, const std::shared_ptr<UndoState>& state,
                             bool tryMerge);
// The record to undo, with position moved back; null (position unchanged) when there is none.
TLM_API std::shared_ptr<UndoState> UndoHistoryBack(const UndoHistory& history, int& position);
// The record to redo, with position moved on; null when there is none.
TLM_API std::shared_ptr<UndoState> UndoHistoryForward(const UndoHistory& history, int& position);
