// Script callables as page event handlers: their results, arguments, errors and references.
#include "core/page/page.hpp"
#include "core/script/py_binding.hpp"
#include "core/script/py_callable.hpp"
#include "tests/support/script_fixture.hpp"
#include "tests/support/test_context.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <string>
#include <vector>

namespace {
TEST_F(Script, HolderCountsItsOwnReference) {
  PyObject* object = eval("object()");
  // Counts are compared with this starting value, not with fixed numbers, since eval's own
  // reference is already included.
  Py_ssize_t base = Py_REFCNT(object);
  {
    PyObjectHolder holder(object);
    EXPECT_EQ(Py_REFCNT(object), base + 1);
    PyObjectHolder copy(holder);
    EXPECT_EQ(Py_REFCNT(object), base + 2);
    // Self-assignment must neither add nor lose a reference. Releasing the old object before
    // taking the new one could destroy it when both are the same.
    copy = copy;
    EXPECT_EQ(Py_REFCNT(object), base + 2);
    // Assigning null gives up the copy's reference at once, so only the first holder has one left
    // to release at the end of the block.
    copy = nullptr;
    EXPECT_EQ(Py_REFCNT(object), base + 1);
  }
  EXPECT_EQ(Py_REFCNT(object), base);
  Py_DECREF(object);
}

// What a handler returning each kind of value gives for each result type.
TEST_F(Script, CallResultsFollowTheResultType) {
  run("class Boom(Exception): pass\n"
      "def raiser(*a): raise Boom('handler failed')\n"
      "values = {'none': None, 'false': False, 'true': True, 'five': 5, 'text': 'x\\0y', 'empty': '', 'obj': [1]}\n");
  // One row gives the outcome of the same handler under three result types. A trailing ! in
  // boolResult stands for a printed TypeError, which sets a refused value apart from a plain false
  // or a handler that raised.
  struct Case {
    const char* value;       // key of values, or "raise"
    const char* boolResult;  // "1", "0", or "0!" when a TypeError is printed
    const char* anyResult;   // "", "b0", "b1", "i5", "t<text>", "o"
    const char* textResult;  // "-" for no value, else the text
  } cases[] = {{"none", "0!", "", "-"},   {"false", "0", "b0", "-"}, {"true", "1", "b1", "True"},
               {"five", "1", "i5", "5"},  {"text", "0!", "tx", "x"}, {"empty", "0!", "t", ""},
               {"obj", "0!", "o", "[1]"}, {"raise", "0", "", "-"}};
  for (const Case& c : cases) {
    // Builds a line such as f = lambda *a: values['five'], or f = raiser for the last row; strcmp
    // returns 0 only on a match, so the lambda is the branch for all other names.
    std::string code = std::string("f = ") +
                       (strcmp(c.value, "raise") ? "lambda *a: values['" + std::string(c.value) + "']" : "raiser");
    run(code.c_str());
    PyObject* f = eval("f");
    PagePtr none;
    bool b = PyFunc<bool(PagePtr, int)>(f)(none, 1);
    // Read before the next call, so that the output of the bool call does not mix with that of the
    // two calls below.
    std::string out = printed();
    EXPECT_EQ(b, c.boolResult[0] == '1') << c.value;
    bool typeErrorPrinted = out.find("TypeError: \"bool\" expected, got") != std::string::npos;
    EXPECT_EQ(typeErrorPrinted, c.boolResult[1] == '!') << c.value << out;
    // Errors in a handler are printed and cleared inside the call. One left pending would surface
    // later in unrelated Python code.
    EXPECT_FALSE(PyErr_Occurred());

    morvi_any a = PyFunc<morvi_any(PagePtr, const std::wstring&)>(f)(none, L"k");
    std::string kind;
    if (a.empty())
      kind = "";
    else if (a.type() == typeid(bool))
      kind = any_cast<bool>(a) ? "b1" : "b0";
    else if (a.type() == typeid(int))
      kind = "i" + std::to_string(any_cast<int>(a));
    else if (a.type() == typeid(std::wstring)) {
      // Copying character by character is enough because the texts in this table are plain ASCII.
      std::wstring held = any_cast<std::wstring>(a);
      kind = "t" + std::string(held.begin(), held.end());
    } else if (a.type() == typeid(PyObjectHolder))
      kind = "o";
    EXPECT_EQ(kind, c.anyResult) << c.value;

    TextResult t = PyFunc<TextResult(PagePtr, const std::wstring&)>(f)(none, L"k");
    // An empty string is still a value, so the row "empty" gives "" and not "-". None, false and a
    // raised error give no value, while True and 5 arrive as their str() text.
    std::string text = t ? std::string(t->begin(), t->end()) : "-";
    EXPECT_EQ(text, c.textResult) << c.value;
    out = printed();
    // The output now holds what the last two calls printed, and the handler's own exception may
    // appear only in the row that raises.
    EXPECT_EQ(out.find("Boom: handler failed") != std::string::npos, strcmp(c.value, "raise") == 0) << out;
    EXPECT_FALSE(PyErr_Occurred());
    Py_DECREF(f);
  }
}

TEST_F(Script, ArgumentsArriveInSignatureOrder) {
  // Each call is stored as a tuple of its arguments, so the final repr shows their number, order
  // and types together.
  run("seen = []\ndef h(*a): seen.append(a)\n");
  PyObject* h = eval("h");
  // An empty PagePtr arrives as None. The handler returns None as well, which is no bool, so this
  // call also prints a TypeError into the captured stderr; the test does not look at it.
  PyFunc<bool(PagePtr, const std::wstring&, int, int)>{h}(PagePtr(), L"path", 3, 4);
  PyFunc<void(PagePtr, int, morvi_any)>{h}(PagePtr(), 6, morvi_any(std::wstring(L"v")));
  PyFunc<void()>{h}();
  PyObject* seen = eval("seen");
  EXPECT_EQ(repr(seen), "[(None, 'path', 3, 4), (None, 6, 'v'), ()]");
  Py_DECREF(seen);
  Py_DECREF(h);
}

// A handler that calls sys.exit() must not end the process from inside the callback; the
// main window is asked to close instead.
TEST_F(Script, SystemExitInHandlerAsksTheMainWindowToClose) {
  HWND window = TestContext().mainWindow;
  ASSERT_NE(window, nullptr);
  MSG stale;
  // Removes WM_CLOSE messages left by earlier work, so that the one found below must come from
  // this handler.
  while (PeekMessageW(&stale, window, WM_CLOSE, WM_CLOSE, PM_REMOVE)) {
  }
  run("import sys\ndef quit(*a): sys.exit(3)\n");
  PyObject* quit = eval("quit");
  // The exit request counts as a handler without a usable answer: the result is false and no error
  // stays pending.
  EXPECT_FALSE(PyFunc<bool(PagePtr, int)>(quit)(PagePtr(), 1));
  EXPECT_FALSE(PyErr_Occurred());
  MSG m;
  // Takes the message out of the queue, so that the window shared by the tests is not closed by it
  // later.
  EXPECT_TRUE(PeekMessageW(&m, window, WM_CLOSE, WM_CLOSE, PM_REMOVE));
  EXPECT_EQ(printed(), "");
  Py_DECREF(quit);
}

TEST_F(Script, RepeatedCallsLeaveNoReferencesBehind) {
  run("def h(page, text): return text + '!'\n");
  PyObject* h = eval("h");
  PyFunc<TextResult(PagePtr, const std::wstring&)> f(h);
  // Read after f has been built, so the reference f holds is part of the number compared at the
  // end.
  Py_ssize_t refs = Py_REFCNT(h);
  // Lets caches and memory that is allocated only once settle before the first count.
  for (int i = 0; i < 1000; ++i) f(PagePtr(), L"warm");
  PyObject* sys = PyImport_ImportModule("sys");
  PyObject* before = PyObject_CallMethod(sys, "getallocatedblocks", nullptr);
  for (int i = 0; i < 100000; ++i) ASSERT_EQ(*f(PagePtr(), L"text"), L"text!");
  PyObject* after = PyObject_CallMethod(sys, "getallocatedblocks", nullptr);
  // One object lost per call would add about 100000 blocks. The limit of 100 leaves room for small
  // unrelated changes and still catches such a loss.
  EXPECT_LT(PyLong_AsLong(after) - PyLong_AsLong(before), 100);
  EXPECT_EQ(Py_REFCNT(h), refs);
  Py_DECREF(before);
  Py_DECREF(after);
  Py_DECREF(sys);
  Py_DECREF(h);
}

TEST_F(Script, PageEventsTakeScriptHandlers) {
  run("calls = []\n"
      "def upper(page, text): calls.append('load'); return text.upper()\n"
      "def nothing(page, text): calls.append('second')\n"
      "def star(page, text): return '*' + text\n"
      "def veto(page, key): return False\n"
      "def typed(page, text): return 'x'\n");
  PyObject* upper = eval("upper");
  PyObject* nothing = eval("nothing");
  PyObject* star = eval("star");
  PyObject* veto = eval("veto");
  PyObject* typed = eval("typed");
  Py_ssize_t upperRefs = Py_REFCNT(upper);
  PagePtr page = std::make_shared<Page>();
  int first = page->AddEvent("load", upper);
  int second = page->AddEvent("load", nothing);
  EXPECT_GT(first, 100);
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(Py_REFCNT(upper), upperRefs + 1);
  // Unknown names and wrong case connect nothing and consume no id.
  EXPECT_EQ(page->AddEvent("KeyDown", veto), 0);
  // No callable (None) is a handler that does nothing: it has an id of its own, and every event
  // answers as it would without it (a key goes through, another handler's value stands).
  int none = page->AddEvent("load", Py_None);
  EXPECT_EQ(none, second + 1);
  int keyPressed = page->AddEvent("keyPress", typed);
  int noKey = page->AddEvent("keyDown", nullptr);
  int noPress = page->AddEvent("keyPress", Py_None);
  EXPECT_EQ(noPress, noKey + 1);
  {
    PyUnlocked unlocked;
    EXPECT_TRUE(page->keyDown(page, 65));
    EXPECT_EQ(any_cast<std::wstring>(page->keyPress(page, L"a")), L"x");
  }
  EXPECT_TRUE(page->RemoveEvent("", noKey));
  EXPECT_TRUE(page->RemoveEvent("", noPress));
  EXPECT_TRUE(page->RemoveEvent("", keyPressed));
  int save = page->AddEvent("save", star);
  EXPECT_EQ(save, noPress + 1);
  int key = page->AddEvent("keyDown", veto);
  {
    PyUnlocked unlocked;  // events fire on a thread that does not hold the lock
    TextResult loaded = page->load(page, L"abc");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, L"ABC");  // the second handler and the one of None gave no value
    EXPECT_EQ(*page->save(page, L"s"), L"*s");
    EXPECT_FALSE(page->keyDown(page, 65));
  }
  EXPECT_EQ(repr(eval("calls")), "['load', 'second']");
  EXPECT_TRUE(page->RemoveEvent("whatever", key));
  EXPECT_FALSE(page->RemoveEvent("keyDown", key));
  EXPECT_TRUE(page->keyDown(page, 65));
  page.reset();  // destroying the page releases its handlers
  EXPECT_EQ(Py_REFCNT(upper), upperRefs);
  EXPECT_FALSE(Page().RemoveEvent("load", first));
  Py_DECREF(upper);
  Py_DECREF(nothing);
  Py_DECREF(star);
  Py_DECREF(veto);
  Py_DECREF(typed);
}
// The text events reach the real load and save: a load handler changes what the zone shows,
// a save handler what the file receives.
TEST_F(Script, LoadAndSaveHandlersChangeWhatIsReadAndWritten) {
  run("def up(page, text): return text.upper()\ndef mark(page, text): return text + '!'\n");
  PyObject* up = eval("up");
  PyObject* mark = eval("mark");
  std::wstring path = ScratchDir() + L"\\f.txt";
  ASSERT_TRUE(WriteBytes(path, "abc"));
  {
    PyUnlocked unlocked;
    PagePtr page = std::make_shared<Page>();
    page->CreateZone(TestContext().mainWindow, false);
    {
      PyGILState_STATE inner = PyGILState_Ensure();  // scripts connect with the lock held
      EXPECT_GT(page->AddEvent("load", up), 0);
      EXPECT_GT(page->AddEvent("save", mark), 0);
      PyGILState_Release(inner);
    }
    page->LoadFile(path, true);
    EXPECT_EQ(page->GetText(), L"ABC");
    EXPECT_TRUE(page->SaveFile(L""));
  }
  EXPECT_EQ(ReadBytes(path), "ABC!");
  Py_DECREF(up);
  Py_DECREF(mark);
}
}  // namespace
