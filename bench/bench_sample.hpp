// The benchmarks' document: indented lines of UTF-8 text with LF line ends.
#pragma once
#include <string>

inline std::string SampleText(size_t bytesWanted) {
  const std::string line = "    The quick brown fox jumps over the lazy dog, caf\xC3\xA9 au lait.\n";
  std::string text;
  text.reserve(bytesWanted + line.size());
  while (text.size() < bytesWanted) text += line;
  return text;
}
