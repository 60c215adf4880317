/*
 * Hands functions to the UI thread as pointers in a window message, backed by two sets under one
 * lock. A sender registers its pointer before the message goes out, and HandleUICall looks it up
 * on arrival. A sent function stays the caller's; a posted one is a heap copy.
 */
#include "app/ui_call.hpp"
#include "app/host_context.hpp"
#include "core/py_callable.hpp"
#include <mutex>
#include <set>

namespace {
std::mutex pendingLock;
std::set<const std::function<void()>*> pendingSent, pendingPosted;

// Test and removal share one lock, so a posted pointer that arrives twice runs and is deleted
// once.
bool take(std::set<const std::function<void()>*>& pending, const std::function<void()>* call) {
  std::lock_guard<std::mutex> guard(pendingLock);
  return pending.erase(call) == 1;
}
}  // namespace

bool UICall(const std::function<void()>& function) {
  if (GetCurrentThreadId() == appContext.uiThreadId) {
    function();
    return true;
  }
  HWND window = appContext.mainWindow;
  if (!window) return false;
  {
    std::lock_guard<std::mutex> guard(pendingLock);
    pendingSent.insert(&function);
  }
  LRESULT ran;
  {
    PyUnlocked unlocked;
    ran = SendMessageW(window, WM_UICALL, 0, reinterpret_cast<LPARAM>(&function));
  }
  take(pendingSent, &function);  // still there when the window went away unanswered
  return ran == 1;
}

bool PostUICall(const std::function<void()>& function) {
  HWND window = appContext.mainWindow;
  if (!window) return false;
  auto* copy = new std::function<void()>(function);
  {
    std::lock_guard<std::mutex> guard(pendingLock);
    pendingPosted.insert(copy);
  }
  if (PostMessageW(window, WM_UICALL, 1, reinterpret_cast<LPARAM>(copy))) return true;
  // No message will arrive to free the copy, so it is unregistered and deleted here.
  take(pendingPosted, copy);
  delete copy;
  return false;
}

LRESULT HandleUICall(WPARAM wParam, LPARAM lParam) {
  auto* call = reinterpret_cast<const std::function<void()>*>(lParam);
  if (wParam == 0) {
    // Sent calls stay registered while they run; the sender removes them when it returns.
    {
      // The lock ends before the call, so the function may itself send or post.
      std::lock_guard<std::mutex> guard(pendingLock);
      if (!pendingSent.count(call)) return 0;
    }
    (*call)();
    return 1;
  }
  if (wParam == 1 && take(pendingPosted, call)) {
    (*call)();
    delete call;
    return 1;
  }
  return 0;
}
