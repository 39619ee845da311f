// File > New/Load Fighter Archive and Add Fighter A/B to Archive.
#include "app/archive/archive_commands.h"

#include <string>
#include <vector>

#include "app/archive/archive_window.h"
#include "app/common/save_name.h"
#include "app/common/session.h"
#include "engine/files/archive_file.h"
#include "engine/files/atomic_write.h"

namespace {

// A file beyond this is refused rather than read whole into memory (8 million entries).
constexpr std::uint64_t kMaxArchiveSize = std::uint64_t{1} << 30;

void closeArchive(ArchiveContext& c) {
  c.archive.close();
  c.window.clearEntries();
}

void archiveOpened(ArchiveContext& c, const std::string& name, std::vector<ArchiveEntry> entries) {
  c.archive.open(name, std::move(entries));
  c.window.showEntries();
  c.window.load.setEnabled(true);
  c.addA.setEnabled(true);
  c.addB.setEnabled(true);
  c.window.show();
}

}  // namespace

void newArchive(ArchiveContext& c) {
  std::string name;
  // Declined, the open archive stays open.
  if (!chooseSaveName(c.app.platform(), c.session.lastFolder, "New Fighter Archive", kArchiveFilter,
                      kArchiveExtension, name))
    return;
  closeArchive(c);
  if (const FileError error = writeFileAtomic(name, "")) {
    c.app.showMessage(error.message);
    return;
  }
  archiveOpened(c, name, {});
  c.session.recentFiles.add(RecentKind::Archive, 0, name);
}

void loadArchive(ArchiveContext& c) {
  std::string name;
  if (!chooseOpenName(c.app.platform(), c.session.lastFolder, "Open Fighter Archive",
                      kArchiveFilter, name))
    return;
  loadArchiveFile(c, name);
}

void loadArchiveFile(ArchiveContext& c, const std::string& name) {
  closeArchive(c);
  // Compared with case: ".FTA" is refused too.
  if (extensionOf(name) != kArchiveExtension) {
    c.app.showMessage("Unknown file extension");
    return;
  }
  std::uint64_t size = 0;
  FileError error = fileSize(name, size);
  if (error.ok() && size > kMaxArchiveSize) {
    error = FileError("\"" + name + "\" is too large for a fighter archive.");
  }
  std::vector<unsigned char> bytes;
  if (error.ok()) error = readFilePrefix(name, size, bytes);
  if (error) {
    c.app.showMessage(error.message);
    return;
  }
  archiveOpened(c, name, decodeArchive(bytes.data(), bytes.size()));
  c.session.recentFiles.add(RecentKind::Archive, 0, name);
}

void addFighterToArchive(ArchiveContext& c, int side) {
  // With no archive open (after a refusal) the command adds and writes nothing.
  if (!c.archive.isOpen()) return;
  const std::string typed = c.app.platform().inputBox("Fighter Name", "Enter Fighter Names:", "");
  const Fighter f = c.sides.readFighter(side);
  const FileError error = c.archive.add({archiveNameFromText(typed), f});
  c.window.showAddedEntry();
  if (error) c.app.showMessage(error.message);
}
