// The program's services for AppContext: translation, registries, accelerators, key names, windows.
#include "app/shell/host_services.hpp"
#include "app/host/host_context.hpp"
#include "app/host/registries.hpp"
#include "app/settings/config.hpp"
#include "app/pages/pages.hpp"
#include "app/settings/accelerators.hpp"
#include "app/settings/key_names.hpp"
#include "app/settings/translation.hpp"

namespace {
std::wstring TranslateEntry(const char* key) { return Translate(key); }
// Adapts the pointer arguments of the service table to the references of FindAcceleratorEntry; a
// null cmd, flags or key gives false before it is dereferenced.
bool FindAcceleratorEntryEntry(HACCEL* table, int* cmd, int* flags, int* key) {
  return cmd && flags && key && FindAcceleratorEntry(table, *cmd, *flags, *key);
}
}  // namespace

void InstallHostServices() {
  AppContext services = {};
  services.translate = TranslateEntry;
  services.registerPageFactory = RegisterPageFactory;
  services.registerCommand = RegisterCommandFunction;
  services.removeCommand = RemoveCommand;
  services.addAcceleratorEntry = AddAcceleratorEntry;
  services.removeAcceleratorEntry = RemoveAcceleratorEntry;
  services.findAcceleratorEntry = FindAcceleratorEntryEntry;
  services.keyCodeToName = KeyCodeToName;
  services.keyNameToCode = KeyNameToCode;
  services.addTimer = AddTimerFunction;
  services.removeTimer = RemoveTimer;
  services.addModelessWindow = AddModelessWindow;
  services.removeModelessWindow = RemoveModelessWindow;
  services.cycleWindows = CycleWindows;
  services.translations = &TranslationStore();
  services.config = &ConfigStore();
  SetHostServices(services);
  SetSaveTargetCheck(SaveTargetIsFree);
}
