#pragma once
#include <string>
#include <vector>

#include "engine/files/archive_file.h"
#include "engine/files/file_error.h"

// The open fighter archive: at most one is open, its entries held in file order.
class FighterArchive {
 public:
  bool isOpen() const { return open_; }
  const std::string& fileName() const { return fileName_; }
  const std::vector<ArchiveEntry>& entries() const { return entries_; }

  // Drops the entries; nothing is written, every change already was.
  void close();
  // Makes `entries` of file `name` the open archive.
  void open(const std::string& name, std::vector<ArchiveEntry> entries);
  // Appends an entry and rewrites the whole file; the error of a failed rewrite, after which
  // the entry stays in memory for the next rewrite to store.
  FileError add(ArchiveEntry entry);

 private:
  bool open_ = false;
  std::string fileName_;
  std::vector<ArchiveEntry> entries_;
};
