// The ship-ready folder holds what the program needs to start on Windows.
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

namespace {
// True for folders as well, since any attributes count.
bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST(ShipFolder, HoldsProgramLibraryRuntimeAndInterpreter) {
  std::wstring dir = ShipDir();
  // Each name is expected on its own, so one run reports all that are absent.
  for (const wchar_t* name :
       {L"Morvi++.exe", L"tlmorvi10.dll", L"libstdc++-6.dll", L"libgcc_s_dw2-1.dll", L"libwinpthread-1.dll",
        L"python311.dll", L"python34.zip", L"lib\\unicodedata.pyd", L"lib\\_ctypes.pyd"})
    EXPECT_TRUE(exists(dir + L"\\" + name)) << std::string(name, name + wcslen(name));
}

// Wine offers version 6 controls even without a manifest, so the resource is checked itself.
TEST(ShipFolder, ProgramCarriesCommonControlsManifest) {
  // Mapped as data only: none of its code runs and its imports are not loaded.
  HMODULE exe = LoadLibraryExW((ShipDir() + L"\\Morvi++.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(exe, nullptr);
  // Type 24 is RT_MANIFEST.
  HRSRC res = FindResourceW(exe, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(res, nullptr);
  DWORD size = SizeofResource(exe, res);
  const char* data = static_cast<const char*>(LockResource(LoadResource(exe, res)));
  ASSERT_NE(data, nullptr);
  // Resource data has no closing NUL, so the size sets the end. The copy also stays valid after
  // FreeLibrary.
  std::string manifest(data, size);
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  EXPECT_NE(manifest.find("version=\"6.0.0.0\""), std::string::npos);
  FreeLibrary(exe);
}

TEST(ShipFolder, ModulesArePe32) {
  for (const wchar_t* name : {L"Morvi++.exe", L"tlmorvi10.dll"}) {
    std::string bytes = ReadBytes(ShipDir() + L"\\" + name);
    ASSERT_GT(bytes.size(), 0x100u);
    // The DOS header keeps the offset of the PE signature at 0x3C; the size check above makes this
    // read fall inside the file.
    DWORD pe = *reinterpret_cast<const DWORD*>(bytes.data() + 0x3C);
    // Covers the 4 signature bytes and the 2 of the machine field read below.
    ASSERT_LT(pe + 6, bytes.size());
    EXPECT_EQ(bytes.substr(pe, 4), std::string("PE\0\0", 4));
    EXPECT_EQ(*reinterpret_cast<const WORD*>(bytes.data() + pe + 4), IMAGE_FILE_MACHINE_I386);
  }
}
}  // namespace
