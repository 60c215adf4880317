// Vocalink.dll's exports: speech through the voice, no braille device of its own, and the
// call log that the log variable asks for.
#include "vocalink/sapi_voice.hpp"
#include "vocalink/speech_log.hpp"
#include "vocalink/vocalink.h"

#define VOCALINK_EXPORT extern "C" __declspec(dllexport)

// A call counts as done when it reached the voice or the log.
VOCALINK_EXPORT int VOCALINK_CALL speechSay(const wchar_t* text, int interrupt) {
  bool logged = AppendSpeechLog(SpeechLogLine("speechSay", interrupt ? L"1" : L"0", text));
  bool spoken = VoiceSpeak(text, interrupt != 0);
  return spoken || logged ? 1 : 0;
}

VOCALINK_EXPORT int VOCALINK_CALL speechStop() {
  bool logged = AppendSpeechLog(SpeechLogLine("speechStop", nullptr, nullptr));
  bool stopped = VoiceStop();
  return stopped || logged ? 1 : 0;
}

VOCALINK_EXPORT int VOCALINK_CALL brailleDisplay(const wchar_t* text) {
  return AppendSpeechLog(SpeechLogLine("brailleDisplay", nullptr, text)) ? 1 : 0;
}
