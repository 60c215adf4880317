#include "core/win32/ui_call.hpp"
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {
std::mutex pendingLock;
// Address -> kind of every call handed to a window and not yet taken.
std::unordered_map<const void*, WPARAM>& pending() {
  static std::unordered_map<const void*, WPARAM> table;
  return table;
}

void enlist(const void* address, WPARAM kind) {
  std::lock_guard<std::mutex> guard(pendingLock);
  pending()[address] = kind;
}

// True when the address was pending with that kind; it is no longer pending afterwards.
bool take(const void* address, WPARAM kind) {
  std::lock_guard<std::mutex> guard(pendingLock);
  auto it = pending().find(address);
  if (it == pending().end() || it->second != kind) return false;
  pending().erase(it);
  return true;
}
}  // namespace

bool SendUICall(HWND window, std::function<void()>& function) {
  if (!window || !function) return false;
  enlist(&function, UICALL_SENT);
  SendMessageW(window, WM_UICALL, UICALL_SENT, reinterpret_cast<LPARAM>(&function));
  // Still pending: the window did not take it (destroyed, or not ours).
  return !take(&function, UICALL_SENT);
}

bool PostUICall(HWND window, std::function<void()>* function) {
  if (!function) return false;
  if (!window || !*function) {
    delete function;
    return false;
  }
  enlist(function, UICALL_POSTED);
  if (PostMessageW(window, WM_UICALL, UICALL_POSTED, reinterpret_cast<LPARAM>(function))) return true;
  if (take(function, UICALL_POSTED)) delete function;
  return false;
}

bool RunUICall(WPARAM kind, LPARAM address) {
  auto* function = reinterpret_cast<std::function<void()>*>(address);
  if ((kind != UICALL_SENT && kind != UICALL_POSTED) || !take(function, kind)) return false;
  if (kind == UICALL_POSTED) {
    std::unique_ptr<std::function<void()>> owned(function);
    (*owned)();
  } else {
    (*function)();
  }
  return true;
}
