// Small string services shared by the library and the program: bounded formatting, ordered
// replace-all, lookup in a list, the modifier keys, and the check that a translated format may
// stand in for its English key.
#pragma once
#include "core/abi/api.hpp"
#include <string>
#include <utility>
#include <vector>

// printf into at most limit - 1 characters (the narrow buffer keeps room for its terminator).
TLM_API std::string snsprintf(int limit, const std::string& format, ...);

// Wide printf with the Windows rules (%s and %ls wide, %S and %hs narrow), at most limit
// characters.
TLM_API std::wstring snwprintf(int limit, const std::wstring& format, ...);

// Each pair in turn replaces every occurrence of its first text by its second, left to right,
// in the output of the pairs before it. An empty search text changes nothing.
TLM_API std::wstring str_replace(const std::wstring& text,
                                 const std::vector<std::pair<std::wstring, std::wstring>>& pairs);

// Index of the first entry equal to value (letter case counts), or notFound.
TLM_API int IndexOf(const std::string& value, int notFound, const std::vector<std::string>& list);

enum : int { KM_CTRL = 0x200, KM_SHIFT = 0x400, KM_ALT = 0x800 };

// The modifier keys held for the message being handled, as KM_* bits.
TLM_API int GetKeyModifiers();

// The conversions of a printf format in order, each reduced to what decides how it reads its
// arguments ("*" for a star width or precision, the size prefix, the conversion letter). False
// when the format holds a conversion that cannot be read safely.
TLM_API bool FormatConversions(const std::wstring& format, std::vector<std::wstring>& conversions);

// translated when it reads the same arguments as key, else key: a translation file must not
// make a format read arguments that are not there.
TLM_API const std::wstring& FormatOrKey(const std::wstring& translated, const std::wstring& key);
