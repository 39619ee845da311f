// The calculator in the browser: the program's forms shown as HTML (web/site-src/js/).
#include <emscripten.h>

#include <exception>
#include <string>
#include <vector>

#include "app/program.h"
#include "engine/files/recent_files.h"
#include "engine/files/settings_file.h"
#include "ui/web/web_platform.h"
#include "ui/web/web_view.h"

namespace {

// What must survive a reload: the settings file, the default picture it names and the list of
// recent files (the files themselves are kept as far as the storage has room).
std::vector<std::string> keptFiles(const Session& session) {
  std::vector<std::string> files{settingsPath(session.startFolder),
                                 recentFilesPath(session.startFolder)};
  std::string background;
  if (readSettingsFile(session.startFolder, background).ok() && !background.empty())
    files.push_back(background);
  return files;
}

}  // namespace

int main() {
  // Kept for the page's lifetime: the page calls into them after main returns.
  static ui::web::WebPlatform platform;
  platform.restoreKept();
  // The page has no command line: the program starts as the desktop's without arguments.
  static Program program(platform, std::vector<std::string>{});
  platform.title = kApplicationTitle;
  try {
    program.start();
  } catch (const std::exception& e) {
    platform.showMessage(kApplicationTitle, e.what());
    return 1;
  }
  static ui::web::HtmlView view(program.app);
  view.afterAction = [] { platform.afterAction(); };
  platform.keptFiles = [] { return keptFiles(program.session); };
  platform.recentFiles = [] {
    std::vector<std::string> paths;
    for (const RecentEntry& e : program.session.recentFiles.entries()) paths.push_back(e.path);
    return paths;
  };
  view.fileDropped = [](const std::string& path) { platform.fileChosen(path); };
  view.flush();
  platform.afterAction();
  view.flush();
  EM_ASM({ pugView.started(); });
  return 0;
}
