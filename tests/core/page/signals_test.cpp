/*
 * Checks how signal connections are kept under numeric ids and how the combiners fold several
 * handlers' results into one answer. The first tests use bare boost signals, and the last one goes
 * through a page's AddEvent and RemoveEvent with a real Python callable. Ids come from one
 * sequence shared by every signal and page in the program, so the tests compare ids with each
 * other and do not rely on exact values.
 */
#include "core/page/signals.hpp"
#include "tests/support/page_fixture.hpp"
#include <vector>

TEST(Signals, ConnectionIdsStartAt101AndAreNeverReused) {
  boost::signals2::signal<void()> a, b;
  int first = AddSignalConnection(a.connect([] {}));
  int second = AddSignalConnection(b.connect([] {}));
  // Whatever other tests registered before, ids grow by one; this program registers nothing
  // earlier than the first test of this suite in the default order.
  EXPECT_GE(first, 101);
  EXPECT_EQ(second, first + 1);
  // Removing only takes the connection out of the registry. It comes back still connected, and the
  // caller has to disconnect it.
  boost::signals2::connection c = RemoveSignalConnection(second);
  EXPECT_TRUE(c.connected());
  c.disconnect();
  EXPECT_FALSE(RemoveSignalConnection(second).connected());
  EXPECT_FALSE(RemoveSignalConnection(99999).connected());
  // The removed id is not handed out again: with 101 and 102 issued and 102 removed, the next one
  // is 103.
  EXPECT_EQ(AddSignalConnection(a.connect([] {})), second + 1);
}

TEST(Signals, BoolCombinerFirstFalseDecides) {
  boost::signals2::signal<bool(), BoolSignalCombiner> s;
  // With no handler connected the answer is true, so an event nobody listens to goes ahead.
  EXPECT_TRUE(s());
  int ran = 0;
  s.connect([&] {
    ++ran;
    return true;
  });
  EXPECT_TRUE(s());
  s.connect([&] {
    ++ran;
    return false;
  });
  s.connect([&] {
    ++ran;
    return true;
  });
  // The call above already counted one run. From zero, the first handler gives true, the second
  // gives false and the third is skipped, which makes 2.
  ran = 0;
  EXPECT_FALSE(s());
  EXPECT_EQ(ran, 2);
}

TEST(Signals, AnyCombinerLastValueAndFalseStops) {
  boost::signals2::signal<morvi_any(), AnySignalCombiner> s;
  EXPECT_TRUE(s().empty());
  auto c1 = s.connect([] { return morvi_any(65); });
  auto c2 = s.connect([] { return morvi_any(); });
  EXPECT_TRUE(s().empty());  // the second value (empty) wins
  c1.disconnect();
  c2.disconnect();
  bool secondRan = false;
  s.connect([] { return morvi_any(false); });
  s.connect([&] {
    secondRan = true;
    return morvi_any(std::wstring(L"x"));
  });
  morvi_any r = s();
  ASSERT_EQ(r.type(), typeid(bool));
  EXPECT_FALSE(any_cast<bool>(r));
  EXPECT_FALSE(secondRan);
  // An int 0 is not a false.
  boost::signals2::signal<morvi_any(), AnySignalCombiner> t;
  t.connect([] { return morvi_any(0); });
  t.connect([] { return morvi_any(7); });
  EXPECT_EQ(any_cast<int>(t()), 7);
}

TEST(Signals, TextEventsTakeTheLastValueGiven) {
  boost::signals2::signal<TextResult(const std::wstring&), TextSignalCombiner> s;
  EXPECT_FALSE(s(L"own"));
  std::vector<std::wstring> seen;
  s.connect([&](const std::wstring& t) {
    seen.push_back(t);
    return TextResult(L"first");
  });
  auto second = s.connect([&](const std::wstring& t) {
    seen.push_back(t);
    return TextResult(L"second");
  });
  EXPECT_EQ(*s(L"own"), L"second");
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"own", L"own"}));  // the firer's text, not the first answer
  // An empty result does not replace an earlier value, so "first" stands although a later handler
  // ran.
  second.disconnect();
  s.connect([](const std::wstring&) { return TextResult(); });
  EXPECT_EQ(*s(L"own"), L"first");
}

class PageEvents : public PageTest {};

TEST_F(PageEvents, AddEventNeedsAKnownNameAndRemoveEventIgnoresPageAndName) {
  PagePtr page = NewPage();
  PagePtr other = NewPage();
  EXPECT_EQ(PageEventIndex("keyDown"), 0);
  EXPECT_EQ(PageEventIndex("deactivated"), 12);
  EXPECT_EQ(PageEventIndex("KeyDown"), -1);
  EXPECT_EQ(PageEventIndex("afterClose"), -1);
  // A real script handler that vetoes the key.
  PyGILState_STATE gil = PyGILState_Ensure();
  PyObject* globals = PyDict_New();
  PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
  PyObject* callable = PyRun_String("lambda page, key: False", Py_eval_input, globals, globals);
  ASSERT_NE(callable, nullptr);
  EXPECT_EQ(page->AddEvent("KeyDown", callable), 0);
  // No callable: a handler that does nothing, with an id of its own.
  int none = page->AddEvent("keyDown", nullptr);
  EXPECT_GT(none, 100);
  int id = page->AddEvent("keyDown", callable);
  EXPECT_EQ(id, none + 1);
  EXPECT_EQ(page->AddEvent("keyDown", callable), id + 1);
  PyGILState_Release(gil);
  EXPECT_FALSE(page->keyDown(page, 65));
  // The id alone finds the connection: another page and a made-up name still remove it, and the
  // second attempt finds nothing.
  EXPECT_TRUE(other->RemoveEvent("whatever", id));
  EXPECT_FALSE(other->RemoveEvent("keyDown", id));
  // A released page's handlers die with it.
  page.reset();
  EXPECT_FALSE(other->RemoveEvent("keyDown", id + 1));
  EXPECT_FALSE(other->RemoveEvent("keyDown", none));
  // Dropping the references may free the objects, which needs the interpreter lock again.
  gil = PyGILState_Ensure();
  Py_DECREF(callable);
  Py_DECREF(globals);
  PyGILState_Release(gil);
}
