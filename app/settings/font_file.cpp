#include "app/settings/font_file.hpp"
#include "app/host/host_context.hpp"
#include "app/host/shell_state.hpp"
#include "core/dialogs/dialogs.hpp"
#include "core/files/io.hpp"
#include "core/page/page.hpp"
#include <cstring>

static_assert(sizeof(LOGFONTW) == 92, "the font file holds one 92-byte record");

std::wstring FontFilePath() { return shellState.appDir + L"\\" + shellState.appName + L".fnt"; }

bool ReadFontFile(LOGFONTW& font) {
  File file;
  if (!file.open(FontFilePath(), false)) return false;
  LOGFONTW read;
  bool whole = file.read(&read, sizeof read) == static_cast<int>(sizeof read);
  file.close();
  if (!whole) return false;
  read.lfFaceName[LF_FACESIZE - 1] = 0;
  font = read;
  return true;
}

bool WriteFontFile(const LOGFONTW& font) {
  File file;
  if (!file.open(FontFilePath(), true)) return false;
  bool ok = file.write(&font, sizeof font) == static_cast<int>(sizeof font);
  file.close();
  return ok;
}

LOGFONTW FontDialogStartRecord() {
  LOGFONTW font;
  memset(&font, 0, sizeof font);
  font.lfWeight = 400;
  font.lfQuality = 5;
  font.lfPitchAndFamily = 0x31;
  wcscpy(font.lfFaceName, L"Courier");
  return font;
}

void ChooseAppFont() {
  LOGFONTW font = FontDialogStartRecord();
  ReadFontFile(font);
  if (!FontDialog(shellState.mainWindow, font)) return;
  // A file that cannot be written leaves the font changed for this run only.
  WriteFontFile(font);
  HFONT old = shellState.appFont;
  shellState.appFont = appContext.font = CreateFontIndirectW(&font);
  for (const PagePtr& page : shellState.openPages) page->SetFont(shellState.appFont);
  // No zone uses the old font any more.
  if (old && old != shellState.appFont) DeleteObject(old);
}
