#pragma once
#include <string>

#include "engine/files/atomic_write.h"
#include "ui/platform.h"

// The save dialog of a file command, then the extension rule (the name gets `extension`), the
// folder remembered for the next dialog, and the question the rule makes necessary: the dialog
// asked about the name it returned, not about the one the rule made. True with the name to
// write; false when the user cancelled or declined to replace a file.
inline bool chooseSaveName(ui::Platform& platform, std::string& lastFolder,
                           const std::string& title, const std::string& filter,
                           const std::string& extension, std::string& name) {
  const auto options = ui::FileDialogOptions::forSave(title, filter, lastFolder);
  std::string chosen;
  if (!platform.saveDialog(options, chosen)) return false;
  name = changeExtension(chosen, extension);
  lastFolder = folderOf(name);
  return name == chosen || !nameIsTaken(name) ||
         platform.askYesNo(options.title, replaceQuestion(name));
}
