#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/files/recent_files.h"

// File > Recent Files: the list in memory and in "recent.dat" in the start folder, shared by
// every command that opens or saves a fighter file, an archive or a bout plan.
class RecentFiles {
 public:
  // Reads the list kept in `folder`; a list that cannot be read starts empty.
  void load(const std::string& folder);
  const std::vector<RecentEntry>& entries() const { return entries_; }

  // A file opened or saved (`side` 1 or 2 for a fighter file, else 0): made absolute, put first
  // and stored. A list that cannot be stored still serves this run.
  void add(RecentKind kind, int side, const std::string& path);
  void remove(std::size_t index);

  // Told after every change, to show the list.
  std::function<void()> onChange;

 private:
  void changed();
  std::string folder_;
  std::vector<RecentEntry> entries_;
};

// A menu caption for entry `index` (from 0): "&1 joe.ftr (Fighter B)".
std::string recentCaption(std::size_t index, const RecentEntry& entry);
// The name without its folder.
std::string fileNameOf(const std::string& path);
