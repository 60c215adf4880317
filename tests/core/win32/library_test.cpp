// The library's start-up export, an extension DLL receiving the context, resources, threads,
// file times and error texts.
#include "core/files/error_text.hpp"
#include "core/files/file_time.hpp"
#include "core/win32/library.hpp"
#include "core/files/resource.hpp"
#include "core/win32/thread.hpp"
#include "tests/support/test_context.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>
#include <atomic>
#include <string>

namespace {
class TestExtension : public testing::Test {
 protected:
  void SetUp() override {
    // With a full path, this flag makes the loader look for the extension's own dependencies in
    // the extension's folder rather than the program's.
    module =
        LoadLibraryExW((TestProgramFolder() + L"\\test_extension.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_NE(module, nullptr) << GetLastError();
  }
  void TearDown() override {
    if (module) FreeLibrary(module);
  }
  // F must be the exact type of the exported function, because the cast checks nothing. The result
  // is null when the module exports no such name.
  template <typename F>
  F Export(const char* name) {
    return reinterpret_cast<F>(GetProcAddress(module, name));
  }
  HMODULE module = nullptr;
};
}  // namespace

// The same module handle must show up in the context, in LibraryModule and in the system's own
// lookup.
TEST(LibraryStartUp, KeepsContextAndWritesCoreInstance) {
  AppContext& context = TestContext();
  EXPECT_EQ(context.coreInstance, GetModuleHandleW(L"tlmorvi10.dll"));
  EXPECT_EQ(LibraryModule(), GetModuleHandleW(L"tlmorvi10.dll"));
  EXPECT_EQ(context.version, 10);
}

TEST(LibraryStartUp, CallWithoutInitFunctionGivesZero) { EXPECT_EQ(CallMorvixDLLInit(nullptr), 0); }

// The initialization call has to come first, since the other exports report what it left in the
// extension. CallMorvixDLLInit passes on the function's own result, here 42, and the context must
// arrive as the same object, not a copy.
TEST_F(TestExtension, ReceivesTheKeptContextWithCoreInstanceSet) {
  AppContext& context = TestContext();
  auto init = Export<MorvixDLLInitFunction>("MorvixDLLInit");
  ASSERT_NE(init, nullptr) << "MorvixDLLInit must be exported undecorated";
  EXPECT_EQ(CallMorvixDLLInit(init), 42);
  EXPECT_EQ(Export<int (*)()>("TestExtensionInitCalls")(), 1);
  EXPECT_EQ(Export<AppContext* (*)()>("TestExtensionContext")(), &context);
  EXPECT_EQ(Export<HINSTANCE (*)()>("TestExtensionCoreInstance")(), GetModuleHandleW(L"tlmorvi10.dll"));
  EXPECT_EQ(Export<HWND (*)()>("TestExtensionMainWindow")(), context.mainWindow);
  AppContext* seen = Export<AppContext* (*)()>("TestExtensionContext")();
  EXPECT_EQ(seen->translate(""), L"");
  EXPECT_EQ(seen->translate("&OK"), L"&Accept");
  EXPECT_STREQ(seen->windowClassName, L"MorviPPTests");
}

TEST(ResourceOfProgram, ReadsTheProgramsOwnModule) {
  Resource resource(L"TESTDATA", 10 /* RT_RCDATA */);
  ASSERT_EQ(resource.size(), 5);
  ASSERT_NE(resource.data(), nullptr);
  // The size is 5, the letters of hello alone, so this comparison relies on copy adding a zero
  // behind the data.
  EXPECT_STREQ(resource.copy().get(), "hello");
}

// copy still returns a readable array when nothing was found, so a caller can treat it as an empty
// C string without testing data first.
TEST(ResourceOfProgram, MissingResourceGivesOneZeroByte) {
  struct Case {
    const wchar_t* name;
    int type;
  };
  // The second is a dialog of the library: a Resource never looks there.
  for (Case c : {Case{L"NO_SUCH_RESOURCE", 10}, Case{MAKEINTRESOURCEW(903), 5}}) {
    Resource resource(c.name, c.type);
    EXPECT_EQ(resource.size(), 0);
    EXPECT_EQ(resource.data(), nullptr);
    boost::shared_array<char> copy = resource.copy();
    EXPECT_EQ(copy[0], 0);
  }
}

TEST(ThreadWrapper, RunsAndDeletesTheFunction) {
  std::atomic<int> ran{0};
  auto token = std::make_shared<int>(7);
  // The weak pointer tells when the function object is gone, because that object holds a copy of
  // the shared pointer.
  std::weak_ptr<int> watch = token;
  Thread thread;
  thread.init(new std::function<void()>([&ran, token] { ran = *token; }));
  // Drops the test's own reference, leaving the captured one as the last. Without this, watch
  // could not expire even after the function was deleted.
  token.reset();
  ASSERT_NE(thread.handle, nullptr);
  EXPECT_TRUE(thread.join(10000));
  EXPECT_EQ(ran, 7);
  EXPECT_TRUE(watch.expired()) << "the thread deletes its function";
}

// A join that times out must leave the thread usable: once the event lets the function return,
// joining the same object again succeeds.
TEST(ThreadWrapper, JoinTimesOutOnARunningThread) {
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  Thread thread;
  thread.init(new std::function<void()>([release] { WaitForSingleObject(release, 10000); }));
  EXPECT_FALSE(thread.join(50));
  SetEvent(release);
  EXPECT_TRUE(thread.join(10000));
  CloseHandle(release);
  EXPECT_FALSE(Thread().join(0)) << "a thread that was never created";
}

TEST(FileTimes, OfFilesAndFailures) {
  std::wstring path = ScratchDir() + L"\\a.txt";
  uint64_t before = GetCurTime();
  ASSERT_TRUE(WriteBytes(path, "abc"));
  uint64_t written = GetFileTime(path.c_str(), FILE_TIME_WRITE);
  // File times count units of 100 nanoseconds, ten million to a second. The margin is allowed both
  // ways because a file's stamp need not agree exactly with the current time read beside it.
  const uint64_t tenSeconds = 10ull * 10000000ull;
  EXPECT_GT(written + tenSeconds, before);
  EXPECT_LT(written, GetCurTime() + tenSeconds);
  EXPECT_NE(GetFileTime(path.c_str(), FILE_TIME_CREATION), 0u);
  EXPECT_NE(GetFileTime(path.c_str(), FILE_TIME_ACCESS), 0u);
  // Selectors outside the three known kinds give 0, the same answer as a file that cannot be
  // opened.
  EXPECT_EQ(GetFileTime(path.c_str(), 3), 0u);
  EXPECT_EQ(GetFileTime(path.c_str(), -1), 0u);
  EXPECT_EQ(GetFileTime((path + L".missing").c_str(), FILE_TIME_WRITE), 0u);
  // Held open by someone else without sharing: the same as missing.
  HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileTime(path.c_str(), FILE_TIME_WRITE), 0u);
  CloseHandle(held);
  EXPECT_EQ(GetFileTime(path.c_str(), FILE_TIME_WRITE), written);
}

TEST(ErrorText, SystemMessagesAndUnknownCodes) {
  std::wstring notFound = GetErrorText(ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(notFound.empty());
  EXPECT_EQ(notFound, GetErrorText(2));
  // Bit 29 is set, which is reserved for application-defined codes, so the system has no message
  // for it.
  EXPECT_EQ(GetErrorText(0x20001234), L"");
}
