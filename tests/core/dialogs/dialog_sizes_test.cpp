// Every dialog template of the library and of the program fits a screen of 800 x 600 at 96 dots
// per inch, measured on the dialog made from it, and still fits the same screen scaled to 150 %
// (1200 x 900 pixels at 144 dots per inch), computed from its dialog units and font as the
// system does. A template without a font of its own would not scale: each names one.
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>

namespace {
struct Template {
  std::wstring where;
  const BYTE* bytes = nullptr;
  DWORD style = 0, exStyle = 0;
  int cx = 0, cy = 0;
  int points = 0;
  std::wstring face;
};

// Skips a menu, class or title field: 0, 0xFFFF and an ordinal, or a text.
const WORD* SkipField(const WORD* at) {
  if (*at == 0) return at + 1;
  if (*at == 0xFFFF) return at + 2;
  while (*at) at++;
  return at + 1;
}

Template Parse(const BYTE* bytes, const std::wstring& where) {
  Template t;
  t.where = where;
  t.bytes = bytes;
  const WORD* words = reinterpret_cast<const WORD*>(bytes);
  const WORD* at;
  bool extended = words[0] == 1 && words[1] == 0xFFFF;
  if (extended) {
    const DWORD* dwords = reinterpret_cast<const DWORD*>(bytes + 4);  // help id, extended style, style
    t.exStyle = dwords[1];
    t.style = dwords[2];
    const short* numbers = reinterpret_cast<const short*>(bytes + 16);  // items, x, y, cx, cy
    t.cx = numbers[3];
    t.cy = numbers[4];
    at = reinterpret_cast<const WORD*>(bytes + 26);
  } else {
    const DLGTEMPLATE* plain = reinterpret_cast<const DLGTEMPLATE*>(bytes);
    t.style = plain->style;
    t.exStyle = plain->dwExtendedStyle;
    t.cx = plain->cx;
    t.cy = plain->cy;
    at = reinterpret_cast<const WORD*>(bytes + 18);
  }
  at = SkipField(SkipField(SkipField(at)));
  if (t.style & DS_SETFONT) {
    t.points = *at++;
    if (extended) at += 2;  // weight, italic and character set
    t.face = reinterpret_cast<const wchar_t*>(at);
  }
  return t;
}

BOOL CALLBACK CollectDialog(HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR found) {
  HRSRC resource = FindResourceW(module, name, RT_DIALOG);
  const BYTE* bytes = resource ? static_cast<const BYTE*>(LockResource(LoadResource(module, resource))) : nullptr;
  std::wstring id = IS_INTRESOURCE(name) ? std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : std::wstring(name);
  if (bytes) reinterpret_cast<std::vector<Template>*>(found)->push_back(Parse(bytes, id));
  return TRUE;
}

// Dialog base units of the template's font at dpi, as the system takes them: the average width
// of the 52 letters and the character height.
SIZE BaseUnits(const Template& t, int dpi) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontW(-MulDiv(t.points, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, t.face.c_str());
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  const wchar_t letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE extent = {};
  GetTextExtentPoint32W(dc, letters, 52, &extent);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  return SIZE{(extent.cx / 26 + 1) / 2, metrics.tmHeight};
}

// The client area in pixels at dpi.
SIZE ClientPixels(const Template& t, int dpi) {
  SIZE base = BaseUnits(t, dpi);
  return SIZE{MulDiv(t.cx, base.cx, 4), MulDiv(t.cy, base.cy, 8)};
}

// Caption and borders at 96 dots per inch.
SIZE Frame(const Template& t) {
  RECT r = {0, 0, 100, 100};
  AdjustWindowRectEx(&r, t.style & ~DS_SETFONT, FALSE, t.exStyle);
  return SIZE{r.right - r.left - 100, r.bottom - r.top - 100};
}

INT_PTR CALLBACK Quiet(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

std::vector<Template> AllTemplates(std::vector<HMODULE>& modules) {
  std::vector<Template> all;
  for (const std::wstring& name : {std::wstring(L"tlmorvi10.dll"), std::wstring(L"Morvi++.exe")}) {
    HMODULE module = LoadLibraryExW((ShipDir() + L"\\" + name).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) continue;
    modules.push_back(module);
    std::vector<Template> found;
    EnumResourceNamesW(module, RT_DIALOG, CollectDialog, reinterpret_cast<LONG_PTR>(&found));
    for (Template& t : found) t.where = name + L" " + t.where;
    all.insert(all.end(), found.begin(), found.end());
  }
  return all;
}

std::string Name(const Template& t) { return std::string(t.where.begin(), t.where.end()); }
}  // namespace

TEST(DialogSizes, EveryDialogFits800By600AndStillFitsAt150Percent) {
  std::vector<HMODULE> modules;
  std::vector<Template> templates = AllTemplates(modules);
  ASSERT_EQ(2u, modules.size());
  ASSERT_GE(templates.size(), 5u) << "go to line, find, choice, input and the console";
  for (const Template& t : templates) {
    SCOPED_TRACE(Name(t));
    ASSERT_TRUE(t.style & DS_SETFONT) << "a dialog without a font of its own keeps the unscaled system font";
    EXPECT_FALSE(t.face.empty());
    // At 96 dots per inch, as made by the system.
    HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(t.bytes),
                                             nullptr, Quiet, 0);
    ASSERT_NE(nullptr, dialog);
    RECT window = {}, client = {};
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    DestroyWindow(dialog);
    EXPECT_LE(window.right - window.left, 800);
    EXPECT_LE(window.bottom - window.top, 600);
    // The computation agrees with the system at 96 dots per inch ...
    SIZE computed = ClientPixels(t, 96);
    EXPECT_NEAR(client.right, computed.cx, 1);
    EXPECT_NEAR(client.bottom, computed.cy, 1);
    // ... and the screen of 800 x 600 at 150 % holds the dialog there, its frame scaled too.
    SIZE scaled = ClientPixels(t, 144);
    SIZE frame = Frame(t);
    EXPECT_LE(scaled.cx + frame.cx * 3 / 2, 1200) << scaled.cx;
    EXPECT_LE(scaled.cy + frame.cy * 3 / 2, 900) << scaled.cy;
    EXPECT_GT(scaled.cx, computed.cx) << "the dialog grows with the scale";
  }
  for (HMODULE module : modules) FreeLibrary(module);
}
