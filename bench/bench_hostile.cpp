// Hostile input, timed and measured: .editorconfig sections that once cost unbounded work (64 KiB
// of nested braces and their kin), and 50 MB files whose invalid UTF-8 comes at the end, at the
// start, or not at all, decoded as a load decodes them (and opened through a real page at 5 MB). Each case runs in a
// process of its own, so the rise of the peak memory it prints is that case's alone.
#include "bench/bench_library.hpp"
#include "bench/bench_timer.hpp"
#include "core/files/inifile.hpp"
#include "core/page/editorconfig.hpp"
#include "core/page/page.hpp"
#include "core/text/encoding.hpp"
#include "core/text/guess.hpp"
#include "core/win32/library.hpp"
#include "tests/support/wine_paths.hpp"
#include <windows.h>
#include <psapi.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {
double PeakMb() {
  PROCESS_MEMORY_COUNTERS counters = {sizeof counters};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return double(counters.PeakWorkingSetSize) / (1 << 20);
}

std::wstring Repeat(const std::wstring& piece, int count) {
  std::wstring out;
  for (int i = 0; i < count; i++) out += piece;
  return out;
}

struct Section {
  const char* name;
  std::wstring text;
};

std::vector<Section> Sections() {
  return {
      {"64 KiB of nested '{', then *", std::wstring(65536, L'{') + L"*"},
      {"4000 nested '{', then a", std::wstring(4000, L'{') + L"a"},
      {"2000 nested {a}", std::wstring(2000, L'{') + L"a" + std::wstring(2000, L'}')},
      {"4000 unclosed '['", std::wstring(4000, L'[')},
      {"4000 alternatives", L"{" + std::wstring(4000, L',') + L"}"},
      {"*a 2000 times, then b", Repeat(L"*a", 2000) + L"b"},
  };
}

void MatchSection(const Section& section) {
  const std::wstring path(200, L'a');
  double before = PeakMb();
  bool matched = true;
  double secs = Seconds([&] { matched = EditorConfigSectionMatches(section.text, path); });
  std::printf("section %-30s %6zu chars  %8.3f ms  peak +%6.2f MB  %s\n", section.name, section.text.size(), secs * 1e3,
              PeakMb() - before, matched ? "matches" : "no match");
}

// The whole read: the hostile section beside an ordinary one that still applies.
void ReadHostileFile(const std::wstring& dir) {
  std::string file = "root = true\n[" + std::string(65536, '{') + "*]\nindent_size = 7\n[*.txt]\nindent_size = 3\n";
  WriteBytes(dir + L"\\.editorconfig", file);
  IniFile properties;
  double before = PeakMb();
  double secs = Seconds([&] { ReadEditorConfig(dir + L"\\a.txt", properties); });
  std::printf("ReadEditorConfig, 64 KiB hostile section  %8.3f ms  peak +%6.2f MB  indent_size %s\n", secs * 1e3,
              PeakMb() - before, properties.getString("indent_size", "none").c_str());
}

const char* const kLoads[] = {"valid UTF-8", "invalid byte at the end", "invalid byte at the start"};

std::string BigFile(int which, size_t size) {
  std::string bytes;
  bytes.reserve(size + 64);
  while (bytes.size() < size) bytes += "caf\xC3\xA9 \xC3\xA9t\xC3\xA9 na\xC3\xAFve, d\xC3\xA9j\xC3\xA0 vu.\n";
  if (which == 1) bytes += "\xFF\r\n";
  if (which == 2) bytes.insert(0, "\xFF\r\n");
  return bytes;
}

// What a load does with the bytes before the zone takes the text: the strict UTF-8 decode and,
// when it fails, the decode in the code page the guess then gives.
void DecodeBigFile(int which) {
  const std::string bytes = BigFile(which, 50u << 20);
  int encoding = 65001;
  size_t units = 0;
  double before = PeakMb();
  double secs = Seconds([&] {
    bool ok = false;
    size_t invalidAt = 0;
    std::wstring text = Utf8BytesToText(bytes, 0, &ok, &invalidAt);
    if (!ok) {
      encoding = guessEncodingPastUtf8(reinterpret_cast<const unsigned char*>(bytes.data()),
                                       static_cast<int>(bytes.size()), static_cast<int>(invalidAt), 1252, 437);
      text = ConvertFromEncoding(bytes, encoding, &ok);
    }
    units = text.size();
  });
  std::printf("decode 50 MB, %-28s %8.3f s  peak +%7.1f MB  (encoding %d, %zu characters)\n", kLoads[which], secs,
              PeakMb() - before, encoding, units);
}

// The whole open through a real page, zone included, at 5 MB.
void LoadBigFile(HWND parent, const std::wstring& dir, int which) {
  std::wstring path = dir + L"\\big.txt";
  WriteBytes(path, BigFile(which, 5u << 20));
  PagePtr page = std::make_shared<Page>();
  page->CreateZone(parent, false);
  int loaded = 0;
  double before = PeakMb();
  double secs = Seconds([&] { loaded = page->LoadFile(path, true); });
  std::printf("LoadFile 5 MB, %-27s %8.3f s  peak +%7.1f MB  (result %d, encoding %d)\n", kLoads[which], secs,
              PeakMb() - before, loaded, page->encoding);
}

// Runs this program again for one case and waits for it.
void RunCase(const std::wstring& kind, int index) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring line = L"\"" + std::wstring(self) + L"\" " + kind + L" " + std::to_wstring(index);
  STARTUPINFOW startup = {sizeof startup};
  PROCESS_INFORMATION process = {};
  std::fflush(stdout);
  if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) return;
  WaitForSingleObject(process.hProcess, 600000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    for (size_t i = 0; i < Sections().size(); i++) RunCase(L"section", static_cast<int>(i));
    RunCase(L"file", 0);
    for (int i = 0; i < 3; i++) RunCase(L"decode", i);
    for (int i = 0; i < 3; i++) RunCase(L"load", i);
    return 0;
  }
  const HWND window = StartLibraryForBench();
  const std::wstring kind = argv[1];
  const int index = _wtoi(argv[2]);
  if (kind == L"section") MatchSection(Sections()[index]);
  if (kind == L"file") ReadHostileFile(ScratchDir());
  if (kind == L"decode") DecodeBigFile(index);
  if (kind == L"load") LoadBigFile(window, ScratchDir(), index);
  std::fflush(stdout);
  return 0;
}
