// Menu mnemonics: the letter a label has, the free letter it is given, and a whole popup made
// unique.
#include "app/settings/mnemonics.hpp"
#include "core/win32/menu_text.hpp"
#include <gtest/gtest.h>

namespace {
// A label, the letters other items already hold (in lower case), and the label expected back.
struct FreeCase {
  const wchar_t* label;
  const wchar_t* taken;
  const wchar_t* expected;
};

// The answer is in lower case whatever the label has, and 0 when there is no mnemonic.
TEST(Mnemonics, TheLetterOfALabel) {
  EXPECT_EQ(L'o', MnemonicOf(L"&Open...\t\tCtrl+O"));
  EXPECT_EQ(L'u', MnemonicOf(L"C&ut"));
  EXPECT_EQ(0, MnemonicOf(L"Font..."));
  EXPECT_EQ(0, MnemonicOf(L"a&&b.txt"));  // a literal ampersand
  // Read from the left, the first two ampersands are one literal "&" and the third marks the b.
  EXPECT_EQ(L'b', MnemonicOf(L"a&&&b.txt"));
  EXPECT_EQ(0, MnemonicOf(L"Undo\t\tCtrl+&Z"));  // the shortcut text is not the label
  // An ampersand with nothing after it marks no letter.
  EXPECT_EQ(0, MnemonicOf(L"trailing&"));
}

// A label keeps its own letter if that is free. Otherwise it gets the first free letter or digit
// from the left, and if there is none it loses its mark.
TEST(Mnemonics, AFreeLetterIsGivenWhenTheOwnOneIsMissingOrTaken) {
  // With "uni" taken, "Unicode" goes past U, n and i to the c. Spaces and punctuation are passed
  // over: "10. j.txt" with 1 taken gets the 0. A literal "&&" and the text after the tab stay as
  // they are.
  const FreeCase cases[] = {
      {L"&Open...", L"", L"&Open..."},
      {L"&Open...", L"o", L"O&pen..."},
      {L"Font...", L"", L"&Font..."},
      {L"Font...", L"fo", L"Fo&nt..."},
      {L"4 spaces", L"t123", L"&4 spaces"},
      {L"Unicode (UTF-8)", L"uni", L"Uni&code (UTF-8)"},
      {L"Cut\t\tCtrl+X", L"c", L"C&ut\t\tCtrl+X"},
      {L"a&&b", L"", L"&a&&b"},
      {L"&&b", L"", L"&&&b"},
      {L"ab", L"ab", L"ab"},
      {L"&ab", L"ab", L"ab"},
      {L"10. j.txt", L"1", L"1&0. j.txt"},
      // A second single '&' never keeps a taken letter, and never stands beside the kept one.
      {L"&F&F", L"f", L"FF"},
      {L"&F&G", L"f", L"F&G"},
      {L"&F&G", L"", L"&FG"},
      {L"x&F&G", L"fg", L"&xFG"},
      {L"&F&&G", L"f", L"F&&&G"},
      {L"&F&F\t\tCtrl+&F", L"f", L"FF\t\tCtrl+&F"},
  };
  for (const FreeCase& c : cases) EXPECT_EQ(c.expected, WithFreeMnemonic(c.label, c.taken)) << c.label;
}

// Items are served from the top, and an earlier one keeps its letter. Undo holds u, so "C&ut"
// moves to c; "Mar&k" holds k, so "Select to mar&k" moves to s.
TEST(Mnemonics, EveryItemOfAPopupGetsItsOwnLetter) {
  HMENU menu = CreatePopupMenu();
  const wchar_t* labels[] = {L"&Undo\t\tCtrl+Z", L"C&ut\t\tCtrl+X", L"Mar&k", L"Select to mar&k", L"Other..."};
  // The items share one id, so they have to be read back by position.
  for (const wchar_t* label : labels) AppendMenuW(menu, MF_STRING, 100, label);
  // A separator has no label and must be passed over.
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  GiveUniqueMnemonics(menu);
  EXPECT_EQ(L"&Undo\t\tCtrl+Z", GetMenuStringW(menu, 0, MF_BYPOSITION));
  EXPECT_EQ(L"&Cut\t\tCtrl+X", GetMenuStringW(menu, 1, MF_BYPOSITION));
  EXPECT_EQ(L"Mar&k", GetMenuStringW(menu, 2, MF_BYPOSITION));
  EXPECT_EQ(L"&Select to mark", GetMenuStringW(menu, 3, MF_BYPOSITION));
  EXPECT_EQ(L"&Other...", GetMenuStringW(menu, 4, MF_BYPOSITION));
  DestroyMenu(menu);
}

// Here the letters come out as f, none, o, a and b. "&Fo&x" can't have f and gets o, the first
// free letter, rather than its second mark x.
TEST(Mnemonics, ASecondMarkInALabelTakesNoLetterAnotherItemHas) {
  HMENU menu = CreatePopupMenu();
  const wchar_t* labels[] = {L"&File", L"&F&F", L"&Fo&x", L"&Ab&F", L"a&&&b"};
  for (const wchar_t* label : labels) AppendMenuW(menu, MF_STRING, 100, label);
  GiveUniqueMnemonics(menu);
  EXPECT_EQ(L"&File", GetMenuStringW(menu, 0, MF_BYPOSITION));
  EXPECT_EQ(L"FF", GetMenuStringW(menu, 1, MF_BYPOSITION));
  EXPECT_EQ(L"F&ox", GetMenuStringW(menu, 2, MF_BYPOSITION));
  EXPECT_EQ(L"&AbF", GetMenuStringW(menu, 3, MF_BYPOSITION));
  EXPECT_EQ(L"a&&&b", GetMenuStringW(menu, 4, MF_BYPOSITION));  // "&&" stays a literal ampersand
  std::wstring letters;
  // An item without a mnemonic gives 0 and is left out, so several such items would not count as a
  // clash.
  for (int i = 0; i < 5; i++)
    if (wchar_t c = MnemonicOf(GetMenuStringW(menu, i, MF_BYPOSITION))) {
      EXPECT_EQ(letters.find(c), std::wstring::npos) << i;
      letters += c;
    }
  DestroyMenu(menu);
}
}  // namespace
