/*
 * Passes a heap-allocated function to a new thread, which deletes it after the call. Waiting
 * leaves the handle open, so join can be called again after a timeout.
 */
#include "core/win32/thread.hpp"

namespace {
DWORD WINAPI RunThreadFunction(LPVOID parameter) {
  auto* function = static_cast<std::function<void()>*>(parameter);
  (*function)();
  delete function;
  return 0;
}
}  // namespace

void Thread::init(std::function<void()>* function) {
  handle = CreateThread(nullptr, 0, RunThreadFunction, function, 0, nullptr);
  if (!handle) delete function;
}

bool Thread::join(unsigned long milliseconds) {
  return handle && WaitForSingleObject(handle, milliseconds) == WAIT_OBJECT_0;
}
