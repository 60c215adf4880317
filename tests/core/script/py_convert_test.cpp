// Script values to native values and back: the type rules, texts up to their first NUL, and the
// Python forms of native texts and values.
#include "core/script/py_convert.hpp"
#include "tests/support/script_fixture.hpp"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {
// One row for both the int and the bool table. An empty error means the conversion must succeed,
// and value is what the target holds afterwards, also after a failure.
struct IntCase {
  const char* expression;  // null: a null object pointer
  int value;
  const char* error;
};

TEST_F(Script, ConvertIntAndBoolFollowTheTypeRules) {
  run("class I(int): pass\n");
  const IntCase ints[] = {{nullptr, 0, ""},
                          {"5", 5, ""},
                          {"-7", -7, ""},
                          {"True", 1, ""},
                          {"I(9)", 9, ""},
                          {"2**40", 0, "OverflowError"},  // a failure leaves the value
                          {"'5'", 0, "TypeError: \"int\" expected, got str"},
                          {"None", 0, "TypeError: \"int\" expected, got NoneType"},
                          {"1.5", 0, "TypeError: \"int\" expected, got float"}};
  for (const IntCase& c : ints) {
    PyObject* object = c.expression ? eval(c.expression) : nullptr;
    int value = 0;
    // The first character of error is NUL exactly when the string is empty, so this expects true
    // for "5" and false for "2**40".
    EXPECT_EQ(Convert(object, value), !*c.error) << (c.expression ? c.expression : "null");
    EXPECT_EQ(value, c.value) << (c.expression ? c.expression : "null");
    std::string error = pendingError();
    // Only the start is compared, as long as the expected text: for "2**40" that is
    // "OverflowError", and Python's own wording after it is left open. An empty expectation would
    // match anything here, hence the separate check below.
    EXPECT_EQ(error.substr(0, strlen(c.error)), c.error) << (c.expression ? c.expression : "null");
    if (!*c.error) {
      EXPECT_EQ(error, "");
    }
    Py_XDECREF(object);
  }
  // Any int counts as a bool, with 3 giving true, but Python's truth rule is not applied: 'yes'
  // and [1] are true in Python and still refused.
  const IntCase bools[] = {{nullptr, 0, ""},
                           {"0", 0, ""},
                           {"3", 1, ""},
                           {"False", 0, ""},
                           {"I(1)", 1, ""},
                           {"'yes'", 0, "TypeError: \"bool\" expected, got str"},
                           {"[1]", 0, "TypeError: \"bool\" expected, got list"}};
  for (const IntCase& c : bools) {
    PyObject* object = c.expression ? eval(c.expression) : nullptr;
    bool value = false;
    EXPECT_EQ(Convert(object, value), !*c.error) << (c.expression ? c.expression : "null");
    EXPECT_EQ(value, c.value != 0) << (c.expression ? c.expression : "null");
    EXPECT_EQ(pendingError(), c.error) << (c.expression ? c.expression : "null");
    Py_XDECREF(object);
  }
}

// Text conversion accepts every object through its str() form, so 5 gives "5" and None gives
// "None". Only a __str__ that raises makes it fail, and that exception stays pending. A null
// pointer succeeds and gives empty text.
TEST_F(Script, ConvertTextAndToWStringTakeTextUpToNulAndStrOfOthers) {
  run("class S(str): pass\nclass Bad:\n  def __str__(self): raise RuntimeError('no text')\n");
  struct Case {
    const char* expression;
    std::wstring text;
    const char* error;
  } cases[] = {{nullptr, L"", ""},
               {"'abc'", L"abc", ""},
               {"'a\\0b'", L"a", ""},
               {"S('sub')", L"sub", ""},
               {"5", L"5", ""},
               {"None", L"None", ""},
               {"True", L"True", ""},
               {"'\\ud800x'", std::wstring(L"\xD800x"), ""},
               {"'x\\udc00'", std::wstring(L"x\xDC00"), ""},
               {"'\\U0001F600'", std::wstring(L"\xD83D\xDE00"), ""},
               {"Bad()", L"", "RuntimeError: no text"}};
  for (const Case& c : cases) {
    PyObject* object = c.expression ? eval(c.expression) : nullptr;
    std::wstring text;
    EXPECT_EQ(Convert(object, text), !*c.error) << (c.expression ? c.expression : "null");
    EXPECT_EQ(text, c.text) << (c.expression ? c.expression : "null");
    EXPECT_EQ(pendingError(), c.error) << (c.expression ? c.expression : "null");
    // The exported value form gives the same text and leaves the same error pending.
    EXPECT_EQ(toWString(object), c.text) << (c.expression ? c.expression : "null");
    EXPECT_EQ(pendingError(), c.error) << (c.expression ? c.expression : "null");
    Py_XDECREF(object);
  }
  // The narrow form is UTF-8: the two characters take two and three bytes, five in all.
  PyObject* text = eval("'\\xe9\\u20ac'");
  std::string utf8;
  EXPECT_TRUE(Convert(text, utf8));
  EXPECT_EQ(utf8, "\xC3\xA9\xE2\x82\xAC");
  Py_DECREF(text);
}

TEST_F(Script, ConvertFloatAndCallableOrNone) {
  PyObject* half = eval("0.5");
  PyObject* one = eval("1");
  PyObject* function = eval("len");
  double value = 0.0;
  EXPECT_TRUE(Convert(half, value));
  EXPECT_EQ(value, 0.5);
  EXPECT_EQ(pendingError(), "");
  // Back to zero, so that a value written by the refused conversion below would show.
  value = 0.0;
  // There is no widening: an int is refused where a float is wanted, although Python arithmetic
  // would accept it.
  EXPECT_FALSE(Convert(one, value));
  EXPECT_EQ(value, 0.0);
  EXPECT_EQ(pendingError(), "TypeError: \"float\" expected, got int");
  EXPECT_TRUE(Convert(nullptr, value));
  EXPECT_EQ(value, 0.0);
  PyObject* callable = nullptr;
  EXPECT_TRUE(ConvertCallableOrNone(function, callable));
  EXPECT_EQ(callable, function);
  // callable still holds the function from the step before, so a null afterwards proves that None
  // clears it and does not just leave it alone.
  EXPECT_TRUE(ConvertCallableOrNone(Py_None, callable));
  EXPECT_EQ(callable, nullptr);
  EXPECT_TRUE(ConvertCallableOrNone(nullptr, callable));
  EXPECT_EQ(callable, nullptr);
  EXPECT_FALSE(ConvertCallableOrNone(one, callable));
  EXPECT_EQ(callable, nullptr);
  EXPECT_EQ(pendingError(), "TypeError: object is not callable");
  Py_DECREF(half);
  Py_DECREF(one);
  Py_DECREF(function);
}

TEST_F(Script, NativeTextKeepsItsLengthNulsAndLoneSurrogates) {
  // The length is given because a constructor taking only the pointer would stop at the NUL. The
  // four units are a, NUL, b and a lone high surrogate. Unlike the conversion from Python, this
  // direction keeps what follows the NUL.
  std::wstring text(L"a\0b\xD800", 4);
  PyObject* str = ToPyObject(text);
  ASSERT_NE(str, nullptr);
  EXPECT_EQ(PyUnicode_GetLength(str), 4);
  EXPECT_EQ(repr(str), "'a\\x00b\\ud800'");
  Py_DECREF(str);
  PyObject* pair = ToPyObject(std::wstring(L"\xD83D\xDE00"));
  EXPECT_EQ(PyUnicode_GetLength(pair), 1);  // a surrogate pair is one character
  Py_DECREF(pair);
}

// Each supported content type has its own Python form: vectors become lists and pairs become
// tuples, also when a pair holds a vector. A type without a form, here a double or a held Python
// object, becomes None and not an error. The wide and the UTF-8 narrow text with the same letter
// must look alike in Python.
TEST_F(Script, AnyBecomesTheMatchingPythonValue) {
  struct Case {
    morvi_any value;
    const char* repr;
  } cases[] = {{morvi_any(), "None"},
               {morvi_any(nullptr), "None"},
               {morvi_any(42), "42"},
               {morvi_any(std::wstring(L"w\xE9")), "'w\xC3\xA9'"},
               {morvi_any(std::string("u\xC3\xA9")), "'u\xC3\xA9'"},
               {morvi_any(true), "True"},
               {morvi_any(std::vector<std::wstring>{L"a", L"b"}), "['a', 'b']"},
               {morvi_any(std::vector<int>{1, 2}), "[1, 2]"},
               {morvi_any(std::make_pair(std::wstring(L"t"), 3)), "('t', 3)"},
               {morvi_any(std::make_pair(std::vector<std::wstring>{L"x"}, 4)), "(['x'], 4)"},
               {morvi_any(std::make_pair(5, 6)), "(5, 6)"},
               {morvi_any(2.5), "None"},
               {morvi_any(PyObjectHolder(Py_True)), "None"}};
  for (const Case& c : cases) {
    PyObject* object = ToPyObject(c.value);
    // Comparing the repr also checks the type: 42 differs from '42', True from 1, and a tuple from
    // a list.
    EXPECT_EQ(repr(object), c.repr);
    Py_XDECREF(object);
  }
}
}  // namespace
