// The font of the edit zones and its file: the program's folder, its name and ".fnt", holding
// one LOGFONTW record of 92 bytes.
#pragma once
#include <windows.h>
#include <string>

std::wstring FontFilePath();
// Reads the first 92 bytes of the font file over font; false (font unchanged) when the file
// cannot be read whole. The face name is always terminated.
bool ReadFontFile(LOGFONTW& font);
// Reads the font file's first bytes (at most 92) over font, so that a shorter file changes only
// the fields it covers; the face name is always terminated. The bytes read, -1 when the file does
// not open.
int ReadFontFileOver(LOGFONTW& font);
// The start-up font: the default record ("Lucida Console") with the font file read over it.
HFONT CreateStartupFont();
bool WriteFontFile(const LOGFONTW& font);
// Where the font dialog starts when no font file can be read.
LOGFONTW FontDialogStartRecord();
// The Font command: the font dialog, then the file, the program's font and every page's zone.
void ChooseAppFont();
