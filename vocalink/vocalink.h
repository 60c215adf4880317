/* The speech and braille output library's three entry points, as the program calls them: each
   text is NUL-terminated UTF-16. Undecorated stdcall exports of Vocalink.dll. */
#ifndef MORVI_VOCALINK_H
#define MORVI_VOCALINK_H
#include <wchar.h>

#define VOCALINK_CALL __stdcall

/* Speaks text; interrupt 1 stops what is being said first. 0 means it could not be said. */
typedef int(VOCALINK_CALL* SpeechSayFunction)(const wchar_t* text, int interrupt);
/* Stops speech. */
typedef int(VOCALINK_CALL* SpeechStopFunction)(void);
/* Shows text on a braille display. */
typedef int(VOCALINK_CALL* BrailleDisplayFunction)(const wchar_t* text);

/* The environment variable that names a log file: every call is appended to it as one line,
   so that what would have been said or shown can be read back. */
#define VOCALINK_LOG_VARIABLE L"MORVI_VOCALINK_LOG"

#endif
