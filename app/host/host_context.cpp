#include "app/host/host_context.hpp"
#include "app/settings/accelerators.hpp"
#include "app/settings/key_names.hpp"
#include "app/pages/pages.hpp"
#include "app/host/registries.hpp"
#include "app/host/shell_state.hpp"
#include "app/settings/translation.hpp"

AppContext appContext = {
    APP_CONTEXT_VERSION,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    shellState.windowClassName,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    &shellState.accelTable,
    0,
    nullptr,
    false,
    0,
    false,
};

namespace {
std::wstring TranslateEntry(const char* key) { return Translate(key); }
bool FindAcceleratorEntryEntry(HACCEL* table, int* cmd, int* flags, int* key) {
  return cmd && flags && key && FindAcceleratorEntry(table, *cmd, *flags, *key);
}
}  // namespace

void InstallHostServices() {
  appContext.translate = TranslateEntry;
  appContext.registerPageFactory = RegisterPageFactory;
  appContext.registerCommand = RegisterCommandFunction;
  appContext.removeCommand = RemoveCommand;
  appContext.addAcceleratorEntry = AddAcceleratorEntry;
  appContext.removeAcceleratorEntry = RemoveAcceleratorEntry;
  appContext.findAcceleratorEntry = FindAcceleratorEntryEntry;
  appContext.keyCodeToName = KeyCodeToName;
  appContext.keyNameToCode = KeyNameToCode;
  appContext.addTimer = AddTimerFunction;
  appContext.removeTimer = RemoveTimer;
  appContext.addModelessWindow = AddModelessWindow;
  appContext.removeModelessWindow = RemoveModelessWindow;
  appContext.cycleWindows = CycleWindows;
  appContext.translations = shellState.translations;
  appContext.config = shellState.config;
}
