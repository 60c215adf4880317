// Menu labels: the translated text of each item followed by its shortcut text.
#include "app/settings/menu_labels.hpp"
#include "app/host/host_context.hpp"
#include "app/settings/accelerators.hpp"
#include "app/settings/key_names.hpp"
#include "app/settings/mnemonics.hpp"
#include "app/settings/translation.hpp"
#include "core/win32/menu_text.hpp"
#include "core/text/strings.hpp"

void TranslateMenu(HMENU menu) {
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; i++) {
    std::wstring label = Translate(WideToUtf8(GetMenuStringW(menu, i, MF_BYPOSITION)).c_str());
    MENUITEMINFOW info = {sizeof(info)};
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
    if (!GetMenuItemInfoW(menu, i, TRUE, &info) || (info.fType & MFT_SEPARATOR)) continue;
    int cmd = static_cast<int>(info.wID), flags = 0, key = 0;
    if (!info.hSubMenu && cmd > 0 && FindAcceleratorEntry(appContext.accelTable, cmd, flags, key))
      label += L"\t\t" + KeyCodeToName(flags, key, true);
    if (info.hSubMenu) {
      ModifyMenuW(menu, i, MF_BYPOSITION | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(info.hSubMenu),
                  label.c_str());
      TranslateMenu(info.hSubMenu);
    } else {
      MENUITEMINFOW text = {sizeof(text)};
      text.fMask = MIIM_STRING;
      text.dwTypeData = const_cast<wchar_t*>(label.c_str());
      SetMenuItemInfoW(menu, i, TRUE, &text);
    }
  }
  // A translation or a generated label may lack a letter of its own, or share one.
  GiveUniqueMnemonics(menu);
}
