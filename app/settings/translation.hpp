// Translation of user-visible texts (English text is the key) and the script names of the menu
// items.
#pragma once
#include <windows.h>
#include <string>
#include <utility>
#include <vector>

class IniFile;

std::wstring Translate(const char* key);
// A translation of a printf format, used only when it reads the same arguments as the key.
std::wstring TranslateFormat(const char* key);
void NameMenuItems(HMENU menu);

// The language part of a locale name: the text before the first '_', lower-cased (ASCII).
std::wstring LocaleLanguage(const std::wstring& localeName);
// Start-up: the translation file of the language (LocaleLanguage's answer), else the English one.
void LoadTranslations(const std::wstring& language);
// The language start-up loaded the translations for (the scripts' morvix.locale).
const std::wstring& LocaleName();
// The translations, keyed by their English text; the scripts' loadTranslation adds to them.
IniFile& TranslationStore();
// The records of the "MENUNAMES" resource: (id, UTF-8 name) up to the end marker, read within
// size bytes.
std::vector<std::pair<int, std::string>> ParseMenuNames(const void* data, int size);
