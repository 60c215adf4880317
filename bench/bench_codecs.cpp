// Throughput of the text conversions and the encoding guess, at 5 MB and 50 MB so that the
// figures show whether the cost is linear in the input.
#include "bench/bench_timer.hpp"
#include "core/text/encoding.hpp"
#include "core/text/guess.hpp"
#include <windows.h>
#include <cstdio>
#include <string>

namespace {
std::wstring sampleText(size_t bytesWanted) {
  // Mostly ASCII prose with an accented letter per line, LF line ends.
  const std::wstring line = L"    The quick brown fox jumps over the lazy dog, caf\u00e9 au lait.\n";
  std::wstring text;
  text.reserve(bytesWanted + line.size());
  while (text.size() < bytesWanted) text += line;
  return text;
}

void report(const char* what, double mb, double secs) {
  std::printf("%-34s %7.1f MB  %8.3f s  %8.1f MB/s\n", what, mb, secs, mb / secs);
}
}  // namespace

int wmain() {
  for (size_t size : {5u << 20, 50u << 20}) {
    std::wstring text = sampleText(size);
    double mb = double(size) / (1 << 20);
    for (int enc : {65001, 1200, 1252}) {
      std::string bytes;
      std::wstring back;
      double enc_s = Seconds([&] { bytes = ConvertToEncoding(text, enc); });
      double dec_s = Seconds([&] { back = ConvertFromEncoding(bytes, enc); });
      char label[64];
      std::snprintf(label, sizeof label, "ConvertToEncoding %d", enc);
      report(label, mb, enc_s);
      std::snprintf(label, sizeof label, "ConvertFromEncoding %d", enc);
      report(label, double(bytes.size()) / (1 << 20), dec_s);
      if (back != text) std::printf("  round trip differs for %d\n", enc);
    }
    std::string utf8 = ConvertToEncoding(text, 65001);
    // The guess stops early on real text; a pure ASCII buffer makes it look at its whole limit.
    std::string ascii(utf8.size(), 'a');
    int guess = 0;
    const int calls = 1000;
    double g = Seconds([&] {
      for (int i = 0; i < calls; i++)
        guess +=
            guessEncoding(reinterpret_cast<const unsigned char*>(ascii.data()), int(ascii.size()), 1252, 1252, 437);
    });
    // The guess reads at most 16384 characters, so its cost per call must not grow with the buffer.
    std::printf("%-34s %7.1f MB  %8.1f us per call\n", "guessEncoding (ascii)", mb, g * 1e6 / calls);
  }
  return 0;
}
