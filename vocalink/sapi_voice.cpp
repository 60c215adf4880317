// The speech API voice on its own thread and the queue of requests that feeds it.
#include "vocalink/sapi_voice.hpp"
#include <windows.h>
#include <sapi.h>
#include <deque>
#include <string>

namespace {
struct Request {
  std::wstring text;
  bool interrupt = false;
  bool stop = false;
};

// Shared between the callers and the voice thread, guarded by lock; wake is set when a
// request arrives. available is written once by the voice thread before ready is set.
CRITICAL_SECTION lock;
std::deque<Request> queue;
HANDLE wake = nullptr;
HANDLE ready = nullptr;
bool available = false;
INIT_ONCE started = INIT_ONCE_STATIC_INIT;

// The speech API may be slow to start the first time, but a caller never waits longer.
const DWORD kStartTimeoutMs = 5000;

bool PopRequest(Request& request) {
  EnterCriticalSection(&lock);
  bool got = !queue.empty();
  if (got) {
    request = std::move(queue.front());
    queue.pop_front();
  }
  LeaveCriticalSection(&lock);
  return got;
}

void Serve(ISpVoice* voice) {
  for (;;) {
    WaitForSingleObject(wake, INFINITE);
    Request request;
    while (PopRequest(request)) {
      if (request.stop)
        voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
      else
        voice->Speak(request.text.c_str(), SPF_ASYNC | SPF_IS_NOT_XML | (request.interrupt ? SPF_PURGEBEFORESPEAK : 0),
                     nullptr);
    }
  }
}

DWORD WINAPI VoiceThread(void*) {
  ISpVoice* voice = nullptr;
  if (SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) &&
      SUCCEEDED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, reinterpret_cast<void**>(&voice))))
    available = true;
  SetEvent(ready);
  if (voice) Serve(voice);
  return 0;
}

BOOL CALLBACK StartVoice(INIT_ONCE*, void*, void**) {
  InitializeCriticalSection(&lock);
  wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = wake && ready ? CreateThread(nullptr, 0, VoiceThread, nullptr, 0, nullptr) : nullptr;
  if (thread) CloseHandle(thread);
  return TRUE;
}

bool Available() {
  InitOnceExecuteOnce(&started, StartVoice, nullptr, nullptr);
  return ready && WaitForSingleObject(ready, kStartTimeoutMs) == WAIT_OBJECT_0 && available;
}

bool Queue(Request request) {
  if (!Available()) return false;
  EnterCriticalSection(&lock);
  if (request.interrupt || request.stop) queue.clear();
  queue.push_back(std::move(request));
  LeaveCriticalSection(&lock);
  SetEvent(wake);
  return true;
}
}  // namespace

bool VoiceSpeak(const wchar_t* text, bool interrupt) {
  Request request;
  request.text = text ? text : L"";
  request.interrupt = interrupt;
  return Queue(std::move(request));
}

bool VoiceStop() {
  Request request;
  request.stop = true;
  return Queue(std::move(request));
}
