// The benchmarks' clock: how long one run of a job takes.
#pragma once
#include <windows.h>
#include <functional>

// Seconds that job took, by the performance counter.
inline double Seconds(const std::function<void()>& job) {
  LARGE_INTEGER f, a, b;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&a);
  job();
  QueryPerformanceCounter(&b);
  return double(b.QuadPart - a.QuadPart) / double(f.QuadPart);
}
