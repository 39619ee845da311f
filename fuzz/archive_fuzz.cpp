// The archive reader on arbitrary file contents: size / 128 entries, names of at most 50
// bytes, and a rewrite that reads back to the same entries.
#include <cstdlib>

#include "engine/files/archive_file.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  auto entries = decodeArchive(data, size);
  if (entries.size() != size / kArchiveEntrySize) std::abort();
  for (const ArchiveEntry& e : entries) {
    if (e.name.size() > kArchiveNameMax) std::abort();
    if (archiveNameFromText(archiveNameToText(e.name)) != e.name) std::abort();
  }
  std::string file = encodeArchive(entries);
  if (file.size() != entries.size() * kArchiveEntrySize) std::abort();
  auto again = decodeArchive(reinterpret_cast<const unsigned char*>(file.data()), file.size());
  if (encodeArchive(again) != file) std::abort();
  return 0;
}
