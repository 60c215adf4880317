// The modules of the ship folder as the running program has them: each DLL at the base it was
// built or rebased for (a relocated one writes to most of its pages at every start), and the
// ones that would be read whole into memory otherwise with page-aligned sections.
#include "tests/support/script_run.hpp"
#include <gtest/gtest.h>

TEST(ShipModules, LoadAtTheirOwnBaseWithPageAlignedSections) {
  ScriptRun run(L"MvShipMod");
  ASSERT_TRUE(run.Start(R"PY(
import ctypes
kernel = ctypes.WinDLL('kernel32')
kernel.GetModuleHandleW.restype = ctypes.c_void_p
u32 = lambda address: ctypes.c_uint32.from_address(address).value
for name in ['python311.dll', 'tlmorvi10.dll', 'libstdc++-6.dll', 'libgcc_s_dw2-1.dll', 'libwinpthread-1.dll']:
    base = kernel.GetModuleHandleW(name)
    check(name + ' loaded', bool(base), True)
    if base:
        optional = base + u32(base + 0x3C) + 24
        check(name + ' at its base', hex(base), hex(u32(optional + 28)))
        check(name + ' file alignment', u32(optional + 36), 4096)
)PY"));
  EXPECT_EQ(run.Failures(), "");
}
