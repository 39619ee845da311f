#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/file_error.h"

// The recent-files list: the last fighter files, archives and bout plans opened or saved,
// newest first, kept in "recent.dat" beside the settings file. One entry a line,
// "KIND<TAB>SIDE<TAB>PATH", written with CR LF and read accepting LF alone.
inline constexpr const char* kRecentFilesName = "recent.dat";
inline constexpr std::size_t kMaxRecentFiles = 8;

enum class RecentKind { Fighter, Archive, BoutPlan };

struct RecentEntry {
  RecentKind kind = RecentKind::Fighter;
  int side = 0;  // a fighter file's side, 1 (A) or 2 (B); 0 for the other kinds
  std::string path;
  bool operator==(const RecentEntry&) const = default;
};

// The entries of the file's content; lines that are no entry are skipped, and only the first
// kMaxRecentFiles are kept.
std::vector<RecentEntry> parseRecentFiles(std::string_view content);
std::string encodeRecentFiles(const std::vector<RecentEntry>& entries);
// `entry` put first; an older entry of the same path goes, and the list keeps its limit.
// A path that cannot be stored on one line is not added.
void addRecentEntry(std::vector<RecentEntry>& entries, RecentEntry entry);

// "recent.dat" in the given folder.
std::string recentFilesPath(const std::string& folder);
// No file is an empty list and no error; an unreadable file gives an error.
FileError readRecentFiles(const std::string& folder, std::vector<RecentEntry>& entries);
// Replaces the file atomically; an error when it fails, and the former file stays whole.
FileError writeRecentFiles(const std::string& folder, const std::vector<RecentEntry>& entries);
