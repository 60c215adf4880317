// The undo records and history over plain text: merging, the 50-record limit, the redo tail,
// and a random sequence of edits undone and redone whole.
#include "core/page/undo.hpp"
#include <gtest/gtest.h>
#include <random>

namespace {
// The record's class is found by trying one after the other. The last cast is to a reference, so a
// record of some other class throws std::bad_cast instead of giving a null pointer.
TextEdit UndoOf(const UndoState& state) {
  if (auto* s = dynamic_cast<const TextInserted*>(&state)) return s->undoEdit();
  if (auto* s = dynamic_cast<const TextDeleted*>(&state)) return s->undoEdit();
  return dynamic_cast<const TextReplaced&>(state).undoEdit();
}

TextEdit RedoOf(const UndoState& state) {
  if (auto* s = dynamic_cast<const TextInserted*>(&state)) return s->redoEdit();
  if (auto* s = dynamic_cast<const TextDeleted*>(&state)) return s->redoEdit();
  return dynamic_cast<const TextReplaced&>(state).redoEdit();
}

// A text with a history, edited the way the zone edits: record, then change.
struct Doc {
  std::wstring text;
  UndoHistory history;
  // Counts the records that are applied: Undo takes the one before it, and Redo the one at it.
  int position = 0;
  // UndoHistoryBack moves the position and hands out the record, or null when there is nothing
  // left to undo. Changing the text is up to the caller.
  bool Undo() {
    auto state = UndoHistoryBack(history, position);
    if (state) ApplyTextEdit(text, UndoOf(*state));
    return state != nullptr;
  }
  bool Redo() {
    auto state = UndoHistoryForward(history, position);
    if (state) ApplyTextEdit(text, RedoOf(*state));
    return state != nullptr;
  }
  void Insert(int at, const std::wstring& s, bool merge = true) {
    UndoHistoryPush(history, position, std::make_shared<TextInserted>(at, s, false), merge);
    text.insert(at, s);
  }
  // The record has to be made first, since it copies the text that erase then removes.
  void Delete(int start, int end, int mode) {
    UndoHistoryPush(history, position, std::make_shared<TextDeleted>(start, end, text.substr(start, end - start), mode),
                    true);
    text.erase(start, end - start);
  }
  void Replace(int start, int end, const std::wstring& s) {
    UndoHistoryPush(history, position, std::make_shared<TextReplaced>(start, text.substr(start, end - start), s, true),
                    true);
    text.replace(start, end - start, s);
  }
};

TEST(UndoHistory, TypingMergesIntoOneRecord) {
  Doc d;
  // Each letter goes in where the one before it ended, at 1 and then 2, so the record grows to
  // "abc" and one undo takes it all away.
  d.Insert(0, L"a");
  d.Insert(1, L"b");
  d.Insert(2, L"c");
  EXPECT_EQ(d.history.size(), 1u);
  EXPECT_TRUE(d.Undo());
  EXPECT_EQ(d.text, L"");
  EXPECT_TRUE(d.Redo());
  EXPECT_EQ(d.text, L"abc");
}

TEST(UndoHistory, TypingElsewhereIsANewRecord) {
  Doc d;
  d.Insert(0, L"a");
  d.Insert(1, L"b");
  // The record so far ends at 2, so text put in at 0 cannot continue it.
  d.Insert(0, L"c");
  EXPECT_EQ(d.history.size(), 2u);
}

TEST(UndoHistory, BackspaceAndDeleteRunsMerge) {
  Doc back{L"abc"};
  // Backspace runs backwards, each range ending where the last one began, so the older text goes
  // after the newer: "c", "bc", "abc".
  back.Delete(2, 3, DELETED_CARET_AFTER);
  back.Delete(1, 2, DELETED_CARET_AFTER);
  back.Delete(0, 1, DELETED_CARET_AFTER);
  ASSERT_EQ(back.history.size(), 1u);
  TextEdit undo = UndoOf(*back.history[0]);
  EXPECT_EQ(undo.text, L"abc");
  EXPECT_EQ(undo.selStart, 3);  // caret after the text put back
  Doc forward{L"abc"};
  // Delete stays at 0 while the text moves up to it, so here each new character goes at the end of
  // the record. The caret belongs at 0 after the undo.
  for (int i = 0; i < 3; ++i) forward.Delete(0, 1, DELETED_CARET_START);
  ASSERT_EQ(forward.history.size(), 1u);
  undo = UndoOf(*forward.history[0]);
  EXPECT_EQ(undo.text, L"abc");
  EXPECT_EQ(undo.selStart, 0);
  EXPECT_EQ(undo.selEnd, 0);
  forward.Undo();
  EXPECT_EQ(forward.text, L"abc");
}

TEST(UndoHistory, KeepsFiftyRecords) {
  Doc d;
  // Putting each x in front of the last one keeps them from merging, so 60 records are made and
  // the first 10 are dropped. Their letters can no longer be undone and stay in the text.
  for (int i = 0; i < 60; ++i) d.Insert(0, L"x");
  EXPECT_EQ(d.history.size(), 50u);
  int undone = 0;
  while (d.Undo()) ++undone;
  EXPECT_EQ(undone, 50);
  EXPECT_EQ(d.text, std::wstring(10, L'x'));
}

TEST(UndoHistory, NewEditDropsTheRedoTail) {
  Doc d;
  d.Insert(0, L"a");
  d.Insert(0, L"b");
  d.Undo();
  d.Insert(0, L"c");
  EXPECT_FALSE(d.Redo());
  EXPECT_EQ(d.text, L"ca");
}

TEST(UndoHistory, EmptiedHistoryRefusesUntilTheNextPush) {
  Doc d;
  d.Insert(0, L"a");
  d.history.clear();  // the position stays, as after EM_EMPTYUNDOBUFFER
  // The position is still 1 while the history is empty, so both directions have to check it
  // against the size before they take a record.
  EXPECT_FALSE(d.Undo());
  EXPECT_FALSE(d.Redo());
  d.Insert(1, L"b");
  // The push first brings the stale position back to the empty history and then counts the new
  // record. Without that it would be 2.
  EXPECT_EQ(d.position, 1);
  EXPECT_TRUE(d.Undo());
  EXPECT_EQ(d.text, L"a");
}

TEST(UndoHistory, RandomEditsUndoAndRedoWhole) {
  // A fixed seed gives the same edits on each run, so a failing round can be repeated.
  std::mt19937 random(20261221);
  for (int round = 0; round < 200; ++round) {
    Doc d{L"start\r\n  text"};
    const std::wstring start = d.text;
    // At most 45 steps stay below the limit of 50 records, so none is dropped and the undo can
    // reach the start.
    int steps = 1 + random() % 45;  // within the history's reach
    for (int i = 0; i < steps; ++i) {
      int n = static_cast<int>(d.text.size());
      // The end n is a possible position too, so that edits at the very end of the text occur.
      int a = n ? random() % (n + 1) : 0, b = n ? random() % (n + 1) : 0;
      if (a > b) std::swap(a, b);
      switch (random() % 4) {
        case 0: d.Insert(a, std::wstring(1 + random() % 3, L"ab \r\n"[random() % 5])); break;
        // Letters added at the end in successive steps can merge, which mixes merged records with
        // single ones.
        case 1: d.Insert(static_cast<int>(d.text.size()), L"z"); break;
        case 2:
          if (a < b) d.Delete(a, b, static_cast<int>(random() % 3));
          break;
        default: d.Replace(a, b, L"R"); break;
      }
    }
    const std::wstring end = d.text;
    while (d.Undo()) {
    }
    ASSERT_EQ(d.text, start) << "round " << round;
    while (d.Redo()) {
    }
    ASSERT_EQ(d.text, end) << "round " << round;
  }
}

TEST(PyProxyUndoState, DoesNothingWithoutAScriptLayer) {
  PyProxyUndoState state{PyObjectHolder()};
  EXPECT_EQ(state.type(), 0);
}
}  // namespace
