// The program's side of Vocalink.dll: finding its three functions once and calling them.
#include "app/script/speech/speech.hpp"
#include "app/host/launch.hpp"
#include "app/script/extensions/load_library.hpp"
#include "vocalink/vocalink.h"

namespace {
struct Vocalink {
  SpeechSayFunction say = nullptr;
  SpeechStopFunction stop = nullptr;
  BrailleDisplayFunction braille = nullptr;
};

Vocalink Load() {
  Vocalink library;
  HMODULE module = LoadLibraryByPath(AppDir() + L"\\Vocalink.dll");
  if (!module) return library;
  library.say = reinterpret_cast<SpeechSayFunction>(GetProcAddress(module, "speechSay"));
  library.stop = reinterpret_cast<SpeechStopFunction>(GetProcAddress(module, "speechStop"));
  library.braille = reinterpret_cast<BrailleDisplayFunction>(GetProcAddress(module, "brailleDisplay"));
  // Half a library is no library; it stays loaded, as a DLL once loaded always does here.
  if (!library.say || !library.stop || !library.braille) library = Vocalink();
  return library;
}

// Loaded by the first caller, whichever thread that is; read-only afterwards.
const Vocalink& Library() {
  static const Vocalink library = Load();
  return library;
}
}  // namespace

bool SpeechSay(const std::wstring& text, bool interrupt) {
  return Library().say && Library().say(text.c_str(), interrupt ? 1 : 0) != 0;
}

int SpeechStop() { return Library().stop ? Library().stop() : 0; }

void BrailleDisplay(const std::wstring& text) {
  if (Library().braille) Library().braille(text.c_str());
}
