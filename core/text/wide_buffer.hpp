// Wide text in memory of its own, not zero-filled first, which a conversion may reuse for its
// result: for a large document, filling and then touching a fresh string's pages costs more
// than copying the text into them.
#pragma once
#include <cstddef>
#include <memory>

struct WideBuffer {
  std::unique_ptr<wchar_t[]> data;  // length units, then U+0000
  size_t length = 0;
};
