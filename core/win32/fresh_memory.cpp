#include "core/win32/fresh_memory.hpp"
#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace {
constexpr size_t kPage = 4096;
// Below this the faults cost less than starting threads.
constexpr size_t kWorthThreads = 8u << 20;
constexpr unsigned kMaxThreads = 4;

void Touch(char* begin, char* end) {
  for (char* p = begin; p < end; p += kPage) *reinterpret_cast<volatile char*>(p) = 0;
}
}  // namespace

void TouchFreshPages(void* memory, size_t size) {
  if (!memory || size < kWorthThreads) return;
  char* base = static_cast<char*>(memory);
  const unsigned threads = std::min(kMaxThreads, std::max(1u, std::thread::hardware_concurrency()));
  if (threads < 2) return;
  const size_t slice = (size / threads + kPage - 1) / kPage * kPage;
  std::vector<std::thread> helpers;
  size_t done = slice;  // the calling thread takes the first slice
  try {
    for (unsigned i = 1; i < threads && done < size; i++, done += slice)
      helpers.emplace_back(Touch, base + done, base + std::min(size, done + slice));
  } catch (const std::system_error&) {
    // No more threads: this one touches what is left.
  }
  Touch(base, base + slice);
  if (done < size) Touch(base + done, base + size);
  for (std::thread& t : helpers) t.join();
}
