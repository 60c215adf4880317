// Library-internal helpers of the page code: what the page reads from the host.
#pragma once
#include "core/page/page.hpp"
#include <string>

extern PageScriptObjectFactory pageScriptObjectFactory;

// The program's configuration store, or null before start-up.
IniFile* PageConfig();
int PageConfigInt(const char* key, int def);
// The program's translation of an English text.
std::wstring PageTranslate(const char* key);

// Set by the library's SaveData when its conversion failed, so that SaveFile and the headless
// Close do not write a text that is not the document.
extern thread_local bool saveDataFailed;
