#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/common/recent_files.h"
#include "ui/platform.h"

// The folders and the picture the running program remembers outside any window.
struct Session {
  std::string startFolder;             // where the program started: settings.dat lives here
  std::string lastFolder;              // the folder the file dialogs open in
  std::string backgroundPath;          // the picture last chosen or set as default; empty: built-in
  bool customBackground = false;       // a picture other than the built-in one is shown
  std::optional<bool> captionsChoice;  // Show Captions as the user last chose it, if ever
  RecentFiles recentFiles;             // File > Recent Files, kept beside the settings file
  // The built-in picture once decoded by this program's platform; shared by every showing.
  std::shared_ptr<const Picture> builtInBackground;
};
