/*
 * Drives a real page through its setters and its status line and checks what can be seen from
 * outside. A slot on attrChange records what was announced, while the page's fields, window style
 * and text show what was kept. The status line is checked first through the plain formatting
 * functions, then through UpdateStatusBar, where slots on status may replace the text.
 */
#include "core/text/status_text.hpp"
#include "core/win32/window_text.hpp"
#include "tests/support/page_fixture.hpp"
#include <vector>

class PageAttrs : public PageTest {
 protected:
  struct Event {
    int code;
    morvi_any value;
  };
  std::vector<Event> events;
  // Connects after NewPage returns, so events holds nothing from the page's own creation. The slot
  // keeps a pointer to the fixture, which outlives the page held by the test body.
  PagePtr Watched() {
    PagePtr page = NewPage();
    page->attrChange.connect([this](PagePtr, int code, morvi_any value) { events.push_back({code, value}); });
    return page;
  }
};

TEST_F(PageAttrs, SettersStoreAcceptedValuesAndFireAfterTheStore) {
  PagePtr page = Watched();
  page->attrChange.connect([&](PagePtr p, int code, morvi_any) {
    if (code == PA_TAB_WIDTH) {
      EXPECT_EQ(p->tabWidth, 4);  // stored before the event
    }
  });
  page->SetName(L"n.txt");
  page->SetEncoding(65001);
  page->SetLineEnding(2);
  page->SetIndentationMode(8);
  page->SetTabWidth(4);
  // ASSERT ends the test here, because a lost event would make the indexing below run past the
  // vector.
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].code, PA_NAME);
  EXPECT_EQ(any_cast<std::wstring>(events[0].value), L"n.txt");
  EXPECT_EQ(events[1].code, PA_ENCODING);
  EXPECT_EQ(any_cast<int>(events[1].value), 65001);
  EXPECT_EQ(events[2].code, PA_LINE_ENDING);
  EXPECT_EQ(any_cast<int>(events[2].value), 2);
  EXPECT_EQ(events[3].code, PA_INDENTATION);
  EXPECT_EQ(any_cast<int>(events[3].value), 8);
  EXPECT_EQ(events[4].code, PA_TAB_WIDTH);
  EXPECT_EQ(any_cast<int>(events[4].value), 4);
  EXPECT_EQ(page->name, L"n.txt");
  EXPECT_EQ(page->encoding, 65001);
  EXPECT_EQ(page->lineEnding, 2);
  EXPECT_EQ(page->indentationMode, 8);
  EXPECT_EQ(page->tabWidth, 4);
}

TEST_F(PageAttrs, ValuesOutsideTheirRangesChangeNothing) {
  PagePtr page = Watched();
  page->SetLineEnding(5);
  // A new page already holds -1, so this refusal shows only in events staying empty. The same goes
  // for -1 as indentation mode and as encoding.
  page->SetLineEnding(-1);
  page->SetIndentationMode(-1);
  page->SetIndentationMode(9);
  page->SetTabWidth(0);
  page->SetTabWidth(9);
  // An encoding the page could not write in.
  page->SetEncoding(-1);
  page->SetEncoding(54321);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(page->lineEnding, -1);
  EXPECT_EQ(page->indentationMode, -1);
  EXPECT_EQ(page->tabWidth, -2);
  EXPECT_EQ(page->encoding, -1);
}

TEST_F(PageAttrs, AutoLineBreakRecreatesTheZoneOnceAndKeepsItsState) {
  PagePtr page = Watched();
  page->SetText(L"some text\r\nmore");
  page->SetCurrentPosition(7);
  page->SetModified(true);
  page->SetReadOnly(true);
  HWND before = page->zone;
  page->SetAutoLineBreak(true);
  HWND after = page->zone;
  // Setting the value it already has must neither build another window nor fire, so zone still
  // equals after and one event is recorded.
  page->SetAutoLineBreak(true);
  EXPECT_NE(before, after);
  EXPECT_EQ(page->zone, after);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].code, PA_AUTO_LINE_BREAK);
  EXPECT_TRUE(any_cast<bool>(events[0].value));
  EXPECT_TRUE(page->flags & PF_AUTO_LINE_BREAK);
  EXPECT_TRUE(page->IsModified());
  EXPECT_TRUE(GetWindowLongW(page->zone, GWL_STYLE) & ES_READONLY);
  EXPECT_EQ(page->GetCurrentPosition(), 7);
  EXPECT_EQ(page->GetText(), L"some text\r\nmore");
  page->SetAutoLineBreak(false);
  EXPECT_TRUE(GetWindowLongW(page->zone, GWL_STYLE) & WS_HSCROLL);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(PageAttrs, ARecreatedZoneTakesTheOldOnesPlace) {
  PagePtr page = Watched();
  RECT place = {20, 30, 520, 330};
  page->ResizeZone(place);
  RECT before, after;
  GetWindowRect(page->zone, &before);
  page->SetAutoLineBreak(true);
  GetWindowRect(page->zone, &after);
  EXPECT_TRUE(EqualRect(&before, &after));
}

TEST(StatusText, Formats) {
  // The last three numbers are caret position, text length and line count. A length of 0 gives 0%
  // and must not be divided by.
  EXPECT_EQ(CaretStatusText(L"Li %d, Col %d.\t%d%%, %d lines", 1, 1, 0, 0, 1), L"Li 1, Col 1.\t0%, 1 lines");
  // 64-bit percentage: a large document does not overflow.
  EXPECT_EQ(CaretStatusText(L"Li %d, Col %d.\t%d%%, %d lines", 9, 2, 900000000, 1000000000, 10),
            L"Li 9, Col 2.\t90%, 10 lines");
  EXPECT_EQ(SelectionStatusText(L"Li %d, Col %d to Li %d, Col %d", 2, 3, 4, 1), L"Li 2, Col 3 to Li 4, Col 1");
  // A translation whose conversions differ from the key's is not used as a format.
  EXPECT_EQ(CaretStatusText(L"Zeile %s", 1, 1, 0, 0, 1), L"Li 1, Col 1.\t0%, 1 lines");
  EXPECT_EQ(CaretStatusText(L"Z %d, S %d.\t%d%%, %d Zeilen", 3, 4, 1, 2, 5), L"Z 3, S 4.\t50%, 5 Zeilen");
}

TEST_F(PageAttrs, StatusLineOfCaretAndSelection) {
  PagePtr page = NewPage();
  HWND bar = PageTestContext().statusBar;
  page->UpdateStatusBar(bar);
  EXPECT_EQ(GetWindowTextW(bar), L"Li 1, Col 1.\t0%, 1 lines");
  page->SetText(L"ab\r\n\tcdef\r\nxyz\r\nq");
  page->SetCurrentPosition(6);  // line 2, after the tab and 'c'
  page->UpdateStatusBar(bar);
  EXPECT_EQ(GetWindowTextW(bar), L"Li 2, Col 3.\t35%, 4 lines");
  page->SetSelection(6, 16);  // line 2 column 3 to line 4 column 1
  page->UpdateStatusBar(bar);
  EXPECT_EQ(GetWindowTextW(bar), L"Li 2, Col 3 to Li 4, Col 1");
}

TEST_F(PageAttrs, StatusHandlersRewriteTheLine) {
  PagePtr page = NewPage();
  HWND bar = PageTestContext().statusBar;
  std::wstring seenBySecond;
  // Both slots receive the line the page built, not each other's result, and the last non-empty
  // result wins. Once the second is disconnected, an empty TextResult leaves "first" standing.
  page->status.connect([](PagePtr, const std::wstring&) { return TextResult(L"first"); });
  auto second = page->status.connect([&](PagePtr, const std::wstring& t) {
    seenBySecond = t;
    return TextResult(L"second");
  });
  page->UpdateStatusBar(bar);
  EXPECT_EQ(GetWindowTextW(bar), L"second");
  EXPECT_EQ(seenBySecond, L"Li 1, Col 1.\t0%, 1 lines");
  second.disconnect();
  page->status.connect([](PagePtr, const std::wstring&) { return TextResult(); });
  page->UpdateStatusBar(bar);
  EXPECT_EQ(GetWindowTextW(bar), L"first");
}
