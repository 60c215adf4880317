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
// The start-up font: the default record ("Lucida Console", its height scaled from 96 dots per
// inch to the screen's) with the font file read over it.
HFONT CreateStartupFont();
bool WriteFontFile(const LOGFONTW& font);
// Where the font dialog starts when there is no program font and no font file can be read.
LOGFONTW FontDialogStartRecord();
// Where the font dialog starts: the font the pages use now.
LOGFONTW FontDialogStart();
// The Font command: the font dialog, then the file, the program's font and every page's zone.
void ChooseAppFont();
// The program's font scaled from the dots per inch it was made for to dpi (the window moved to
// a screen of another scale); the font file keeps the record chosen.
void ScaleAppFont(int dpi);
