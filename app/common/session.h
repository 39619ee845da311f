#pragma once
#include <string>

#include "app/common/recent_files.h"

// The folders and the picture the running program remembers outside any window.
struct Session {
  std::string startFolder;     // where the program started: settings.dat lives here
  std::string lastFolder;      // the folder the file dialogs open in
  std::string backgroundPath;  // the picture last chosen or set as default; empty: built-in
  RecentFiles recentFiles;     // File > Recent Files, kept beside the settings file
};
