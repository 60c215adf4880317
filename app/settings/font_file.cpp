// The font file (read and written here only), the start-up font and the Font command.
#include "app/settings/font_file.hpp"
#include "app/host/host_context.hpp"
#include "app/host/shell_state.hpp"
#include "core/dialogs/dialogs.hpp"
#include "core/files/io.hpp"
#include "core/page/page.hpp"
#include <cstring>

static_assert(sizeof(LOGFONTW) == 92, "the font file holds one 92-byte record");

namespace {
// The font of a first start without a font file.
const LOGFONTW kStartupFont = {-13, 0, 0, 0, 400, 0, 0, 0, 0, 3, 2, 1, 0x31, L"Lucida Console"};
}  // namespace

std::wstring FontFilePath() { return shellState.appDir + L"\\" + shellState.appName + L".fnt"; }

int ReadFontFileOver(LOGFONTW& font) {
  File file;
  if (!file.open(FontFilePath(), false)) return -1;
  int got = file.read(&font, sizeof font);
  file.close();
  // The file's face name need not be terminated.
  font.lfFaceName[LF_FACESIZE - 1] = 0;
  return got;
}

bool ReadFontFile(LOGFONTW& font) {
  LOGFONTW read = font;
  if (ReadFontFileOver(read) != static_cast<int>(sizeof read)) return false;
  font = read;
  return true;
}

HFONT CreateStartupFont() {
  LOGFONTW font = kStartupFont;
  ReadFontFileOver(font);
  return CreateFontIndirectW(&font);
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
  SetAppFont(CreateFontIndirectW(&font));
  for (const PagePtr& page : shellState.openPages) page->SetFont(shellState.appFont);
  // No zone uses the old font any more.
  if (old && old != shellState.appFont) DeleteObject(old);
}
