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

ui::web::WebPlatform platform;
Program* running = nullptr;

}  // namespace

// The page was opened with a bout link: its bout, as Open Bout Link opens one.
extern "C" EMSCRIPTEN_KEEPALIVE void pugweb_open_link(const char* link) {
  if (ui::web::HtmlView* view = ui::web::HtmlView::current(); view && running)
    view->runAction([&] { running->openBoutLink(link ? link : ""); });
}

int main() {
  // Kept for the page's lifetime: the page calls into them after main returns.
  platform.restoreKept();
  // The page has no command line: the program starts as the desktop's without arguments.
  static Program program(platform, std::vector<std::string>{});
  running = &program;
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
