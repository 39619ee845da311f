/*
 * Keeps one archive's entries in memory and rewrites its whole file on each add, so open must have
 * set the file name first.
 */
#include "app/archive/fighter_archive.h"

#include "engine/files/atomic_write.h"

void FighterArchive::close() {
  open_ = false;
  fileName_.clear();
  entries_.clear();
}

void FighterArchive::open(const std::string& name, std::vector<ArchiveEntry> entries) {
  open_ = true;
  fileName_ = name;
  entries_ = std::move(entries);
}

FileError FighterArchive::add(ArchiveEntry entry) {
  entries_.push_back(std::move(entry));
  return writeFileAtomic(fileName_, encodeArchive(entries_));
}
