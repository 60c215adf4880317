// The size of start-up's documents, read from the disk before they are opened.
#include "app/shell/startup_documents.hpp"
#include "app/pages/pages.hpp"
#include "app/shell/last_files.hpp"
#include "core/files/file_time.hpp"

namespace {
const long long kLargeDocuments = 1 << 20;

// A file as the command line names it (a ":line:column" suffix, a file URL), as its open reads it.
long long SizeOf(const std::wstring& name) {
  int line = 0, column = 0;
  long long size = FileSizeOnDisk(PathToOpen(name, line, column));
  return size > 0 ? size : 0;
}

long long LastFilesSize(bool noFiles) {
  long long total = 0;
  for (const std::wstring& file : FilesToReopen(noFiles)) total += SizeOf(file);
  return total;
}
}  // namespace

bool LargeStartupDocuments(const std::vector<std::wstring>& files, size_t inputBytes, bool firstInstance) {
  long long total = static_cast<long long>(inputBytes);
  for (const std::wstring& file : files) total += SizeOf(file);
  if (firstInstance) total += LastFilesSize(files.empty());
  return total > kLargeDocuments;
}
