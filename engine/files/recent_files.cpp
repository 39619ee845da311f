/*
 * Turns the recent-files list into text and back, and keeps its order in memory. A read goes
 * through a size-limited prefix of the file to parseRecentFiles, which hands each line to
 * parseEntry; a write encodes the whole vector and replaces the file. The caller owns the vector,
 * so a change made by addRecentEntry reaches the disk only through writeRecentFiles.
 */
#include "engine/files/recent_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "engine/files/atomic_write.h"

namespace {

// Eight paths of any length a file system allows, with room to spare.
constexpr std::uint64_t kRecentReadLimit = std::uint64_t{256} * 1024;

const char* kindText(RecentKind k) {
  switch (k) {
    case RecentKind::Fighter:
      return "fighter";
    case RecentKind::Archive:
      return "archive";
    case RecentKind::BoutPlan:
      return "bout";
  }
  return "fighter";
}

// Splits at the first two tabs only, so a path may itself contain tabs: "fighter\t2\t/a/b.ftr" has
// them at 7 and 9 and gives side 2. On false, e may be partly filled and must be dropped.
bool parseEntry(std::string_view line, RecentEntry& e) {
  const auto tab1 = line.find('\t');
  if (tab1 == std::string_view::npos) return false;
  const auto tab2 = line.find('\t', tab1 + 1);
  if (tab2 == std::string_view::npos) return false;
  const std::string_view kind = line.substr(0, tab1);
  const std::string_view side = line.substr(tab1 + 1, tab2 - tab1 - 1);
  e.path = std::string(line.substr(tab2 + 1));
  if (e.path.empty()) return false;
  if (kind == "fighter") {
    e.kind = RecentKind::Fighter;
    if (side != "1" && side != "2") return false;
    e.side = side[0] - '0';
    return true;
  }
  if (kind != "archive" && kind != "bout") return false;
  e.kind = kind == "archive" ? RecentKind::Archive : RecentKind::BoutPlan;
  e.side = 0;
  return side == "0";
}

}  // namespace

std::vector<RecentEntry> parseRecentFiles(std::string_view content) {
  std::vector<RecentEntry> entries;
  // The limit counts accepted entries, so a malformed line takes no place in the list.
  while (!content.empty() && entries.size() < kMaxRecentFiles) {
    const auto end = content.find('\n');
    // Without a final line feed, end is npos and substr takes the rest, so an unterminated last
    // line still counts.
    std::string_view line = content.substr(0, end);
    content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    RecentEntry e;
    if (parseEntry(line, e)) entries.push_back(std::move(e));
  }
  return entries;
}

std::string encodeRecentFiles(const std::vector<RecentEntry>& entries) {
  std::string out;
  for (const RecentEntry& e : entries)
    out += std::string(kindText(e.kind)) + '\t' + std::to_string(e.side) + '\t' + e.path + "\r\n";
  return out;
}

void addRecentEntry(std::vector<RecentEntry>& entries, RecentEntry entry) {
  // A line break inside the path would split the entry in two when the file is read back.
  if (entry.path.empty() || entry.path.find_first_of("\r\n") != std::string::npos) return;
  // Must come before the insert, which moves entry away and would put the new entry itself among
  // the matches. Kind and side are not compared, so a fighter file reopened for side 2 replaces
  // its side 1 entry.
  std::erase_if(entries, [&](const RecentEntry& e) { return e.path == entry.path; });
  entries.insert(entries.begin(), std::move(entry));
  if (entries.size() > kMaxRecentFiles) entries.resize(kMaxRecentFiles);
}

std::string recentFilesPath(const std::string& folder) {
  if (folder.empty()) return kRecentFilesName;
  if (folder.back() == '/') return folder + kRecentFilesName;
  return folder + "/" + kRecentFilesName;
}

FileError readRecentFiles(const std::string& folder, std::vector<RecentEntry>& entries) {
  entries.clear();
  const std::string path = recentFilesPath(folder);
  struct stat st;
  // Only a missing file ends quietly here; after another stat failure the read is still tried and
  // its error is returned.
  if (stat(path.c_str(), &st) != 0 && errno == ENOENT) return {};
  std::vector<unsigned char> bytes;
  FileError error = readFilePrefix(path, kRecentReadLimit, bytes);
  if (error.ok())
    entries = parseRecentFiles(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return error;
}

FileError writeRecentFiles(const std::string& folder, const std::vector<RecentEntry>& entries) {
  return writeFileAtomic(recentFilesPath(folder), encodeRecentFiles(entries));
}
