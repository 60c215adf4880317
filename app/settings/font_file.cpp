// The font file (read and written here only), the start-up font and the Font command.
#include "app/settings/font_file.hpp"
#include "app/host/host_context.hpp"
#include "app/host/launch.hpp"
#include "app/host/shell_state.hpp"
#include "core/dialogs/dialogs.hpp"
#include "core/files/io.hpp"
#include "core/page/page.hpp"
#include <cstring>

static_assert(sizeof(LOGFONTW) == 92, "the font file holds one 92-byte record");

namespace {
// The font of a first start without a font file; its height is for 96 dots per inch.
const LOGFONTW kStartupFont = {-13, 0, 0, 0, 400, 0, 0, 0, 0, 3, 2, 1, 0x31, L"Lucida Console"};

// The dots per inch the program's font is made for. UI thread.
int fontDpi = 96;

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

// font becomes the program's font: the zones of every page and of pages made later.
void UseAppFont(const LOGFONTW& font) {
  HFONT old = shellState.appFont;
  SetAppFont(CreateFontIndirectW(&font));
  for (const PagePtr& page : shellState.openPages) page->SetFont(shellState.appFont);
  // No zone uses the old font any more.
  if (old && old != shellState.appFont) DeleteObject(old);
}
}  // namespace

std::wstring FontFilePath() { return AppDir() + L"\\" + AppName() + L".fnt"; }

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
  fontDpi = ScreenDpi();
  // A file holds what the font dialog chose on this screen; the default is scaled to it, so that
  // a program that scales itself shows the default as large as an unscaled one showed it.
  if (ReadFontFileOver(font) < static_cast<int>(sizeof font.lfHeight))
    font.lfHeight = MulDiv(font.lfHeight, fontDpi, 96);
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

LOGFONTW FontDialogStart() {
  LOGFONTW font;
  if (shellState.appFont && GetObjectW(shellState.appFont, sizeof font, &font) == sizeof font) return font;
  font = FontDialogStartRecord();
  ReadFontFile(font);
  return font;
}

void ChooseAppFont() {
  LOGFONTW font = FontDialogStart();
  if (!FontDialog(shellState.mainWindow, font)) return;
  // A file that cannot be written leaves the font changed for this run only.
  WriteFontFile(font);
  UseAppFont(font);
}

void ScaleAppFont(int dpi) {
  LOGFONTW font;
  if (dpi <= 0 || dpi == fontDpi || !shellState.appFont ||
      GetObjectW(shellState.appFont, sizeof font, &font) != sizeof font)
    return;
  font.lfHeight = MulDiv(font.lfHeight, dpi, fontDpi);
  font.lfWidth = MulDiv(font.lfWidth, dpi, fontDpi);
  fontDpi = dpi;
  UseAppFont(font);
}
