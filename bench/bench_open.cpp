// Opening a file as a user does, Morvi++.exe against Wine's notepad.exe in the same run: from
// CreateProcess with the file on the command line to a window that shows its text and answers,
// without and with automatic line break (notepad's word wrap), and the peak memory of each.
// Arguments: the sizes in MB of the unwrapped opens (default 1 5), then "wrap=MB" (default 5),
// "runs=N" (default 5).
#include "bench/bench_editors.hpp"
#include "bench/bench_sample.hpp"
#include "tests/support/wine_paths.hpp"
#include <cwchar>

namespace {
// Interleaved pairs after one warm-up pair; prints the medians and their ratios.
void Compare(const std::wstring& file, double mb, bool wrap, int runs) {
  SetNotepadWrap(wrap);
  std::wstring morvi = MorviCommand(file), notepad = NotepadCommand(file);
  std::vector<double> mt, nt, mm, nm;
  for (int i = 0; i <= runs; i++) {
    RunResult a = TimeToReady(morvi, EditorReady(MorviZone, wrap)),
              b = TimeToReady(notepad, EditorReady(NotepadEdit, wrap));
    if (i == 0 || a.ms < 0 || b.ms < 0) continue;
    mt.push_back(a.ms), mm.push_back(a.peakMB);
    nt.push_back(b.ms), nm.push_back(b.peakMB);
  }
  SetNotepadWrap(false);
  const char* kind = wrap ? "wrapped" : "unwrapped";
  double t1 = Median(mt), t2 = Median(nt), m1 = Median(mm), m2 = Median(nm);
  printf("open %s %5.1f MB, median of %d: Morvi++ %8.0f ms %6.1f MB peak;  notepad %8.0f ms %6.1f MB peak\n", kind, mb,
         runs, t1, m1, t2, m2);
  std::string size = std::to_string(static_cast<int>(mb)) + " MB";
  PrintRatio(("open " + std::string(kind) + " " + size).c_str(), mt, nt, wrap ? 1.2 : 1.0);
  // The goal holds for the 20 MB file; for smaller files the interpreter's fixed share weighs
  // more, and their ratio is told without a goal.
  std::string memory = "peak memory, open " + std::string(kind) + " " + size;
  if (static_cast<int>(mb) == 20)
    PrintRatio(memory.c_str(), mm, nm, 1.1);
  else if (m1 > 0 && m2 > 0)
    printf("%-50s Morvi++/notepad %5.2f  (no goal at this size)\n", memory.c_str(), m1 / m2);
  fflush(stdout);
}

std::wstring WriteSample(const std::wstring& dir, int mb) {
  std::wstring path = dir + L"\\open" + std::to_wstring(mb) + L".txt";
  WriteBytes(path, SampleText(static_cast<size_t>(mb) << 20));
  return path;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<int> sizes;
  int wrapMB = 5, runs = 5;
  for (int i = 1; i < argc; i++) {
    if (wcsncmp(argv[i], L"wrap=", 5) == 0)
      wrapMB = _wtoi(argv[i] + 5);
    else if (wcsncmp(argv[i], L"runs=", 5) == 0)
      runs = _wtoi(argv[i] + 5);
    else
      sizes.push_back(_wtoi(argv[i]));
  }
  if (argc == 1) sizes = {1, 5};
  std::wstring dir = ScratchDir();
  for (int mb : sizes) Compare(WriteSample(dir, mb), mb, false, runs);
  if (wrapMB > 0) {
    // The folder's .editorconfig turns automatic line break on, as a user's would.
    std::wstring wrapDir = dir + L"\\wrapped";
    CreateDirectoryW(wrapDir.c_str(), nullptr);
    WriteBytes(wrapDir + L"\\.editorconfig", "root = true\n[*]\n_mv_auto_line_break = true\n");
    Compare(WriteSample(wrapDir, wrapMB), wrapMB, true, runs);
  }
  return 0;
}
