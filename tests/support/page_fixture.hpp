// Real pages in a real window: a top-level window of the test thread with a tab area and a
// status line, an AppContext that points at them, and the library started with it.
#pragma once
#include "core/abi/app_context.hpp"
#include "core/files/inifile.hpp"
#include "core/page/page.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>
#include <string>

AppContext& PageTestContext();
// The configuration store the pages read; each test starts with it empty.
IniFile& PageTestConfig();

class PageTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A page owned by a shared pointer, with a zone in the tab area.
  PagePtr NewPage();
  // Writes bytes to name in this test's scratch folder; the full path.
  std::wstring Fixture(const std::wstring& name, const std::string& bytes);
  std::wstring dir;
};

std::string Hex(const std::string& bytes);
