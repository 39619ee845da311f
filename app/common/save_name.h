#pragma once
#include <string>

#include "engine/files/atomic_write.h"
#include "ui/platform.h"

// Which open dialog a command shows: a file, or a picture (with its preview where the
// platform has one).
enum class OpenDialogKind { File, Picture };

// The open dialog of a file command, then the folder remembered for the next dialog. True with
// the chosen name; false when the user cancelled.
inline bool chooseOpenName(ui::Platform& platform, std::string& lastFolder,
                           const std::string& title, const std::string& filter, std::string& name,
                           OpenDialogKind kind = OpenDialogKind::File) {
  const auto options = ui::FileDialogOptions::forOpen(title, filter, lastFolder);
  const bool chosen = kind == OpenDialogKind::Picture ? platform.pictureDialog(options, name)
                                                      : platform.openDialog(options, name);
  if (chosen) lastFolder = folderOf(name);
  return chosen;
}

// The save dialog of a file command, then the extension rule (the name gets `extension`), the
// folder remembered for the next dialog, and the question the rule makes necessary: the dialog
// asked about the name it returned, not about the one the rule made (a platform whose saves
// are downloads replaces nothing, and asks nothing). True with the name to write; false when
// the user cancelled or declined to replace a file.
inline bool chooseSaveName(ui::Platform& platform, std::string& lastFolder,
                           const std::string& title, const std::string& filter,
                           const std::string& extension, std::string& name) {
  const auto options = ui::FileDialogOptions::forSave(title, filter, lastFolder);
  std::string chosen;
  if (!platform.saveDialog(options, chosen)) return false;
  name = changeExtension(chosen, extension);
  lastFolder = folderOf(name);
  return name == chosen || !platform.savesReplaceFiles() || !nameIsTaken(name) ||
         platform.askYesNo(options.title, replaceQuestion(name));
}
