// Load and save of a 50 MB UTF-8 file with LF line ends through a real page, with 5 MB for
// comparison, so that the figures show whether both are linear; and where the time of a 20 MB
// save after one edit goes, step by step ("save"); and where the time of replace all in 5 MB
// goes ("replace").
#include "bench/bench_sample.hpp"
#include "bench/bench_library.hpp"
#include "bench/bench_timer.hpp"
#include "core/text/encoding.hpp"
#include "core/text/file_bytes.hpp"
#include "core/text/strings.hpp"
#include "core/win32/window_text.hpp"
#include "core/files/io.hpp"
#include "core/win32/library.hpp"
#include "core/text/line_endings.hpp"
#include "core/text/regex.hpp"
#include "core/page/page.hpp"
#include "tests/support/wine_paths.hpp"
#include <windows.h>
#include <cstdio>
#include <cwchar>
#include <algorithm>
#include <string>
#include <vector>

namespace {
// Takes its own copy, so sorting leaves the caller's figures in run order. An even count gives the
// upper of the two middle values: four figures give v[2], the third smallest. No figures give -1.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

// The steps of Page::SaveFile for a 20 MB UTF-8 LF file after one edit, each timed alone (median
// of runs), then the whole save.
void SaveBreakdown(HWND parent, const std::wstring& dir, int runs) {
  std::string bytes = SampleText(20u << 20);
  std::wstring path = dir + L"\\bench20.txt", temp = path + L".step.tmp";
  WriteBytes(path, bytes);
  PagePtr page = std::make_shared<Page>();
  page->CreateZone(parent, false);
  page->LoadFile(path, true);
  // The caret goes to the very start, so the inserted X shifts the whole text behind it. TRUE in
  // the next message makes the insertion undoable.
  SendMessageW(page->zone, EM_SETSEL, 0, 0);
  SendMessageW(page->zone, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"X"));
  std::vector<double> get, getBuffer, inPlace, writeInPlace, lines, surrogates, encode, fused, write, flush, close,
      rename, whole;
  std::string out;
  for (int i = 0; i < runs; i++) {
    bool ok = false, lost = false;
    {
      // This block ends before the string route begins, so the buffer and its bytes are freed and
      // do not add to the memory in use during the later timings.
      WideBuffer buffer;
      getBuffer.push_back(Seconds([&] { buffer = GetWindowTextBuffer(page->zone); }));
      FileBytes bytes;
      // The buffer is moved in, so it must not be read after this step; the result is the file's
      // bytes.
      inPlace.push_back(Seconds([&] { bytes = Utf8FileBytes(std::move(buffer), LE_LF, false, &lost); }));
      HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      // SetEndOfFile runs only when the write reports success, and its time counts as part of the
      // write.
      writeInPlace.push_back(Seconds([&] { WriteAllToHandle(h, bytes.view(), 0x1000000) && SetEndOfFile(h); }));
      CloseHandle(h);
      DeleteFileW(temp.c_str());
    }
    std::wstring text;
    get.push_back(Seconds([&] { text = page->GetText(); }));
    // The line-end step changes its argument in place, while the fused step below needs the CR LF
    // text again, so the separate steps work on a copy.
    std::wstring copy = text;
    lines.push_back(Seconds([&] { LineEndingsFromCrLf(copy, LE_LF); }));
    // A volatile target forces the result to be stored, so the check cannot be optimized away as
    // unused.
    volatile bool lone = false;
    surrogates.push_back(Seconds([&] { lone = HasLoneSurrogate(copy.data(), copy.size()); }));
    encode.push_back(Seconds([&] { out = ConvertToEncoding(copy, ENC_UTF8, &ok, &lost); }));
    copy.clear();
    out.clear();
    // Does in one call what the three steps before it did apart, starting from the same CR LF
    // text. Its figure is therefore to be compared with the sum of lines, surrogates and encode.
    fused.push_back(Seconds([&] { out = FileBytesFromCrLf(text, LE_LF, ENC_UTF8, &ok, &lost); }));
    text.clear();
    text.shrink_to_fit();
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    write.push_back(Seconds([&] { WriteAllToHandle(h, out, 0x1000000) && SetEndOfFile(h); }));
    // Flushing has a figure of its own and comes before the close, so the wait for the disk falls
    // here and not in the write or close figures.
    flush.push_back(Seconds([&] { FlushFileBuffers(h); }));
    close.push_back(Seconds([&] { CloseHandle(h); }));
    // The handle was opened without sharing, so it has to be closed before the file can be
    // renamed. The move puts the edited bytes over the file the page was loaded from.
    rename.push_back(
        Seconds([&] { MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH); }));
    out = std::string();
    // Marks the page as modified again before each save, so that every run starts SaveFile from
    // the same state, whatever the save before it left.
    page->SetModified(true);
    whole.push_back(Seconds([&] { page->SaveFile(L""); }));
  }
  // Seconds to milliseconds. With runs at 0 the lists are empty, and Median's -1 shows as -1000.0.
  auto ms = [](const std::vector<double>& v) { return Median(v) * 1000; };
  std::printf("save 20 MB utf-8 LF after one edit, median of %d, ms:\n", runs);
  std::printf("  zone text into memory of its own (WM_GETTEXT) %7.1f\n  UTF-8 in that memory   %7.1f\n", ms(getBuffer),
              ms(inPlace));
  std::printf("  write those bytes      %7.1f\n", ms(writeInPlace));
  std::printf("  zone text as a string  %7.1f\n  CR LF to LF            %7.1f\n  lone-surrogate check   %7.1f\n",
              ms(get), ms(lines), ms(surrogates));
  std::printf("  UTF-8 (system)         %7.1f\n  fused CR LF + UTF-8 + check %7.1f\n", ms(encode), ms(fused));
  std::printf("  write temporary        %7.1f\n  FlushFileBuffers       %7.1f\n  CloseHandle            %7.1f\n",
              ms(write), ms(flush), ms(close));
  std::printf("  MoveFileExW            %7.1f\n  whole Page::SaveFile   %7.1f\n", ms(rename), ms(whole));
  DestroyWindow(page->zone);
}
// The steps of replace all over a 5 MB page (one word in every 12th line replaced), each timed
// alone (median of runs), then the whole Page::FindReplace.
void ReplaceBreakdown(HWND parent, int runs) {
  std::wstring text;
  {
    // The sample's line is 64 bytes long, so 5 MB (5,242,880 bytes) holds exactly 81,920 lines.
    std::string sample = SampleText(5u << 20);
    std::wstring wide = ConvertFromEncoding(sample, 65001);
    LineEndingsToCrLf(wide, LE_LF);
    int line = 0;
    for (size_t at = 0; at < wide.size();) {
      // Relies on the text ending with a line feed, as SampleText's does. Without one, find would
      // give npos, and adding 1 would wrap end round to 0.
      size_t end = wide.find(L'\n', at) + 1;
      if (++line % 12 == 0) text += L"zebra";
      text.append(wide, at, end - at);
      at = end;
    }
  }
  PagePtr page = std::make_shared<Page>();
  page->CreateZone(parent, false);
  std::vector<double> get, replace, setText, replaceSel, deleteInsert, whole;
  std::wstring result;
  for (int i = 0; i < runs; i++) {
    // The original text is put back before each step that changes the control, so every step
    // replaces the same old text and none starts from the result of the one before.
    page->SetText(text);
    std::wstring got;
    get.push_back(Seconds([&] { got = page->GetText(); }));
    // The result is declared outside the timed job because the three ways of handing it to the
    // control below all use it.
    replace.push_back(Seconds([&] { result = preg_replace(got, L"zebra", L"giraffe", true, true); }));
    setText.push_back(Seconds([&] { SetWindowTextW(page->zone, result.c_str()); }));
    page->SetText(text);
    replaceSel.push_back(Seconds([&] {
      // 0 to -1 selects the whole text. FALSE in the next message means the replacement cannot be
      // undone.
      SendMessageW(page->zone, EM_SETSEL, 0, -1);
      SendMessageW(page->zone, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(result.c_str()));
    }));
    page->SetText(text);
    deleteInsert.push_back(Seconds([&] {
      SendMessageW(page->zone, EM_SETSEL, 0, -1);
      // Replacing the selection with nothing leaves the caret at the start of an empty control,
      // which is where the second message inserts the new text.
      SendMessageW(page->zone, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
      SendMessageW(page->zone, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(result.c_str()));
    }));
    page->SetText(text);
    // Every run begins its replacement from the same caret position.
    page->SetCurrentPosition(0);
    whole.push_back(Seconds([&] { page->FindReplace(L"zebra", L"giraffe", false, false, true); }));
  }
  auto ms = [](const std::vector<double>& v) { return Median(v) * 1000; };
  std::printf("replace all in 5 MB, median of %d, ms:\n", runs);
  std::printf("  zone text as a string  %7.1f\n  preg_replace           %7.1f\n", ms(get), ms(replace));
  std::printf("  the control takes the new text: WM_SETTEXT %7.1f, EM_REPLACESEL of the whole text %7.1f\n",
              ms(setText), ms(replaceSel));
  std::printf("  the whole text deleted, then the new text inserted %7.1f\n", ms(deleteInsert));
  std::printf("  whole Page::FindReplace %7.1f\n", ms(whole));
  DestroyWindow(page->zone);
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  // The window it returns is the parent of every zone and edit control made below, so this comes
  // before any page is created.
  const HWND window = StartLibraryForBench();
  std::wstring dir = ScratchDir();
  // The optional second argument is the number of runs. _wtoi gives 0 for text that is not a
  // number, and the breakdown then has no runs to measure.
  if (argc > 1 && wcscmp(argv[1], L"replace") == 0) {
    ReplaceBreakdown(window, argc > 2 ? _wtoi(argv[2]) : 3);
    return 0;
  }
  if (argc > 1 && wcscmp(argv[1], L"save") == 0) {
    SaveBreakdown(window, dir, argc > 2 ? _wtoi(argv[2]) : 5);
    return 0;
  }
  // If the work is linear, both sizes show about the same MB/s and the larger one takes about ten
  // times as long.
  for (size_t size : {5u << 20, 50u << 20}) {
    std::string bytes = SampleText(size);
    std::wstring path = dir + L"\\bench.txt";
    WriteBytes(path, bytes);
    double mb = double(bytes.size()) / (1 << 20);
    PagePtr page = std::make_shared<Page>();
    page->CreateZone(window, false);
    int loaded = 0;
    double load = Seconds([&] { loaded = page->LoadFile(path, true); });
    // No edit is made, only the flag is set, so the saved file must equal the loaded one byte for
    // byte.
    page->SetModified(true);
    bool saved = false;
    double save = Seconds([&] { saved = page->SaveFile(L""); });
    // Compares the file read back from disk with the bytes first written, which covers the whole
    // round trip, line ends and the two-byte é included.
    bool same = ReadBytes(path) == bytes;
    std::printf("Page::LoadFile utf-8 LF    %7.1f MB  %8.3f s  %8.1f MB/s  (result %d, encoding %d, line ending %d)\n",
                mb, load, mb / load, loaded, page->encoding, page->lineEnding);
    // Where the load's time goes: the page's own work, and the edit control taking the text.
    std::wstring text;
    // Repeats the conversion on bytes already in memory, so reading the file is not part of this
    // figure.
    double convert = Seconds([&] {
      text = ConvertFromEncoding(bytes, 65001);
      LineEndingsToCrLf(text, LE_LF);
    });
    // A bare control without WS_VISIBLE, so the figure holds neither the page's own work nor
    // painting. ES_AUTOHSCROLL keeps long lines from being wrapped, which would add layout work.
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL | WS_HSCROLL, 0, 0, 400, 400,
                                window, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(edit, EM_LIMITTEXT, 0x3FFFFFFF, 0);
    double control = Seconds([&] { SetWindowTextW(edit, text.c_str()); });
    DestroyWindow(edit);
    std::printf("  of which decode + CR LF    %7.1f MB  %8.3f s;  EDIT control SetWindowTextW %8.3f s\n", mb, convert,
                control);
    // Both conditions are needed: SaveFile reported success, and the file on disk holds the
    // original bytes.
    std::printf("Page::SaveFile utf-8 LF    %7.1f MB  %8.3f s  %8.1f MB/s  (%s)\n", mb, save, mb / save,
                saved && same ? "bytes unchanged" : "FAILED");
  }
  return 0;
}
