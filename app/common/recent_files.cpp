/*
 * Keeps the recent files list, its stored copy and whoever shows it in step. Adding and removing
 * both end in changed(), which writes the list and then calls onChange. Loading calls onChange
 * without writing, and it must come first: while folder_ is empty, changes stay in memory only.
 */
#include "app/common/recent_files.h"

#include <filesystem>
#include <system_error>

void RecentFiles::load(const std::string& folder) {
  folder_ = folder;
  if (!readRecentFiles(folder_, entries_).ok()) entries_.clear();
  if (onChange) onChange();
}

void RecentFiles::add(RecentKind kind, int side, const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  // The side is forced to 0 for anything but a fighter file. If no absolute path can be formed,
  // the path is kept as given.
  addRecentEntry(entries_, {kind, kind == RecentKind::Fighter ? side : 0,
                            ec ? path : absolute.lexically_normal().string()});
  changed();
}

// An index past the end is ignored, with nothing written and onChange not called.
void RecentFiles::remove(std::size_t index) {
  if (index >= entries_.size()) return;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  changed();
}

void RecentFiles::changed() {
  // Not knowing the list next time is no reason to disturb the command that just succeeded.
  if (!folder_.empty()) (void)writeRecentFiles(folder_, entries_);
  if (onChange) onChange();
}

std::string fileNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string recentCaption(std::size_t index, const RecentEntry& entry) {
  std::string name;
  // A menu caption takes "&" for the access key; the file's own "&" is doubled.
  for (char ch : fileNameOf(entry.path)) name += ch == '&' ? std::string("&&") : std::string(1, ch);
  std::string caption = "&" + std::to_string(index + 1) + " " + name;
  switch (entry.kind) {
    case RecentKind::Fighter:
      caption += entry.side == 1 ? " (Fighter A)" : " (Fighter B)";
      break;
    case RecentKind::Archive:
      caption += " (Archive)";
      break;
    case RecentKind::BoutPlan:
      caption += " (Bout Plan)";
      break;
  }
  return caption;
}
