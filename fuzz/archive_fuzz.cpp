// The archive reader on arbitrary file contents: size / 128 entries, names of at most 50
// bytes, and a rewrite that reads back to the same entries.
#include <cstdlib>

#include "storage/archive_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  auto entries = DecodeArchive(data, size);
  if (entries.size() != size / kArchiveEntrySize) std::abort();
  for (const TArchiveEntry& e : entries) {
    if (e.name.size() > kArchiveNameMax) std::abort();
    if (ArchiveNameFromText(ArchiveNameToText(e.name)) != e.name) std::abort();
  }
  std::string file = EncodeArchive(entries);
  if (file.size() != entries.size() * kArchiveEntrySize) std::abort();
  auto again = DecodeArchive(reinterpret_cast<const unsigned char*>(file.data()), file.size());
  if (EncodeArchive(again) != file) std::abort();
  return 0;
}
