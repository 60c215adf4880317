// Menu mnemonics: the letter after a single '&' that opens an item from the keyboard. Every
// item of a popup gets one of its own, so that a letter always reaches exactly one item.
#pragma once
#include <windows.h>
#include <string>

// The mnemonic of a label, lower case: the character after the first single '&' of the text
// before the first tab ("&&" is a literal ampersand); 0 when it has none.
wchar_t MnemonicOf(const std::wstring& label);
// The label with one mnemonic outside taken (lower-case characters): its own (its first mark)
// when free, else the first letter or digit of its text before the first tab that is free;
// without one when every letter and digit of it is taken. Every other single '&' is removed;
// the shortcut text after the tab and literal "&&" stay as they are.
std::wstring WithFreeMnemonic(const std::wstring& label, const std::wstring& taken);
// Gives every item of the menu (not its submenus) a mnemonic that no other item has: items
// keep their own unless an earlier item has the same one; the others get a free one.
void GiveUniqueMnemonics(HMENU menu);
