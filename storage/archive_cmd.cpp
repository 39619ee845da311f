// File > New/Load Fighter Archive and Add Fighter A/B to Archive.
#include <string>
#include <vector>

#include "app/main_form.h"
#include "storage/archive_codec.h"
#include "storage/archive_form.h"
#include "storage/atomic_write.h"

namespace {

// A file beyond this is refused rather than read whole into memory (8 million entries).
constexpr std::uint64_t kMaxArchiveSize = std::uint64_t{1} << 30;

// Holds what the New and Load dialogs share, starting in the folder used last. Each command adds
// its own prompts or checks to the returned copy.
ui::FileDialogOptions ArchiveDialog(Program& prog, const char* title) {
  ui::FileDialogOptions options;
  options.title = title;
  options.filter = kArchiveFilter;
  options.initialFolder = prog.LastFolder;
  options.hideReadOnly = true;
  return options;
}

// Comes last in both commands, after OpenArchive, so the load button and the two Add commands are
// enabled once there is an archive to work on.
void ArchiveOpened(Tfrmmain& form) {
  form.prog.frmarchive->btnload.setEnabled(true);
  form.AddFighterAtoArchive1->setEnabled(true);
  form.AddFighterBtoArchive1->setEnabled(true);
  form.prog.frmarchive->show();
}

void AddFighter(Tfrmmain& form, int side) {
  Tfrmarchive& archive = *form.prog.frmarchive;
  // With no archive open (after a refusal) the command adds and writes nothing.
  if (!archive.isOpen()) return;
  const std::string typed = form.prog.platform.inputBox("Fighter Name", "Enter Fighter Names:", "");
  const TFighter f = side == 1 ? form.ReadFighterA() : form.ReadFighterB();
  // The fighter is read from the main window after the name was entered. An empty text from
  // AddEntry means success; anything else is shown to the user.
  const std::string error = archive.AddEntry({ArchiveNameFromText(typed), f});
  if (!error.empty()) form.prog.app.showMessage(error);
}

}  // namespace

void Tfrmmain::NewFighterArchive1Click() {
  ui::FileDialogOptions options = ArchiveDialog(prog, "New Fighter Archive");
  options.overwritePrompt = true;
  options.createPrompt = true;
  std::string chosen;
  if (!prog.platform.saveDialog(options, chosen)) return;
  const std::string name = ChangeExtension(chosen, kArchiveExtension);
  prog.LastFolder = FolderOf(name);
  // Closed before the new file is written: if the write fails, no archive is open and the Add
  // commands do nothing. Cancelling the dialog returns earlier and keeps the current archive.
  prog.frmarchive->CloseArchive();
  if (std::string error = WriteFileAtomic(name, ""); !error.empty()) {
    prog.app.showMessage(error);
    return;
  }
  // The file just written is empty, which matches the empty list of entries passed here.
  prog.frmarchive->OpenArchive(name, {});
  ArchiveOpened(*this);
}

void Tfrmmain::LoadFighterArchive1Click() {
  ui::FileDialogOptions options = ArchiveDialog(prog, "Open Fighter Archive");
  options.fileMustExist = true;
  options.pathMustExist = true;
  std::string name;
  if (!prog.platform.openDialog(options, name)) return;
  prog.LastFolder = FolderOf(name);
  // From here on a refusal leaves no archive open, whether for the extension, the size or a failed
  // read.
  prog.frmarchive->CloseArchive();
  // Compared with case: ".FTA" is refused too.
  if (ExtensionOf(name) != kArchiveExtension) {
    prog.app.showMessage("Unknown file extension");
    return;
  }
  std::uint64_t size = 0;
  std::string error = FileSize(name, size);
  // The size is checked before the read, so an oversized file takes up no memory. A file of
  // exactly 1073741824 bytes still passes.
  if (error.empty() && size > kMaxArchiveSize) {
    error = "\"" + name + "\" is too large for a fighter archive.";
  }
  std::vector<unsigned char> bytes;
  // Each step runs only while the error text is empty, so the first failure is the one shown.
  if (error.empty()) error = ReadFilePrefix(name, size, bytes);
  if (!error.empty()) {
    prog.app.showMessage(error);
    return;
  }
  prog.frmarchive->OpenArchive(name, DecodeArchive(bytes.data(), bytes.size()));
  ArchiveOpened(*this);
}

void Tfrmmain::AddFighterAtoArchive1Click() { AddFighter(*this, 1); }
void Tfrmmain::AddFighterBtoArchive1Click() { AddFighter(*this, 2); }
