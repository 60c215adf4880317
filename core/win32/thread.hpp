// A thread running one function; the handle stays open (the script thread lives as long as
// the process).
#pragma once
#include "core/abi/api.hpp"
#include <windows.h>
#include <functional>

class TLM_API Thread {
 public:
  // Starts a thread that calls *function and then deletes it: takes ownership of a function
  // allocated with new, which must not be empty. When the thread cannot be created the
  // function is deleted here and handle stays null.
  void init(std::function<void()>* function);
  // True when the thread has ended within the time.
  bool join(unsigned long milliseconds);

  HANDLE handle = nullptr;
};
