// The value type that crosses between native code and scripts (events with a value of any
// type, results that travel between threads). One name for it everywhere.
#pragma once
#include <experimental/any>

typedef std::experimental::any morvi_any;
using std::experimental::any_cast;
