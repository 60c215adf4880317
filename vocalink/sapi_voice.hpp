// Speech through the Windows speech API (SAPI 5). One voice lives on a thread of its own, so
// callers on any thread (and in any COM apartment, or none) only queue their requests and
// never wait for the synthesiser.
#pragma once

// False when the system has no usable voice; the text is then dropped.
bool VoiceSpeak(const wchar_t* text, bool interrupt);
// Stops what is being said and drops what is queued. False without a voice.
bool VoiceStop();
