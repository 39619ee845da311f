#pragma once
#include <string>

// The folders and the picture the running program remembers outside any window.
struct Session {
  std::string startFolder;     // where the program started: settings.dat lives here
  std::string lastFolder;      // the folder the file dialogs open in
  std::string backgroundPath;  // the picture last chosen or set as default; empty: built-in
};
