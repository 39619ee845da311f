// The calculator in the browser: the program's forms shown as HTML (web/site-src/js/).
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "engine/advisor/search.h"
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
Program* running = nullptr;  // the program main started

// clang-format off
EM_JS(void, pugweb_advise, (int side, unsigned ticket, const void* job, int size), {
  pugView.adviseAway(side, ticket, HEAPU8.slice(job, job + size));
});
// clang-format on

}  // namespace

namespace {

// One side's answer as the page passed it: its five texts, one per line.
std::array<std::string, 5> adviceLines(const char* texts) {
  std::array<std::string, 5> lines;
  std::string_view rest = texts ? texts : "";
  for (std::string& line : lines) {
    const std::size_t end = rest.find('\n');
    line = std::string(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }
  return lines;
}

}  // namespace

// The page was opened with a bout link: its bout, as Open Bout Link opens one.
extern "C" EMSCRIPTEN_KEEPALIVE void pugweb_open_link(const char* link) {
  if (ui::web::HtmlView* view = ui::web::HtmlView::current(); view && running)
    view->runAction([&] { running->openBoutLink(link ? link : ""); });
}

// The advisor's workers have answered every side's latest search: per side its ticket (0 for
// a side with no answer), its five texts one per line, or the error that stopped it. One
// action, side 1 first.
extern "C" EMSCRIPTEN_KEEPALIVE void pugweb_advice(unsigned ticket1, const char* texts1,
                                                   const char* error1, unsigned ticket2,
                                                   const char* texts2, const char* error2) {
  ui::web::HtmlView* view = ui::web::HtmlView::current();
  if (!view || !running) return;
  view->runAction([&] {
    if (ticket1) running->adviceArrived(1, ticket1, adviceLines(texts1), error1 ? error1 : "");
    if (ticket2) running->adviceArrived(2, ticket2, adviceLines(texts2), error2 ? error2 : "");
  });
}

int main() {
  platform.restoreKept();
  // Kept for the page's lifetime: the page calls into it after main returns. The page has no
  // command line: the program starts as the desktop's without arguments.
  static Program program(platform, std::vector<std::string>{});
  running = &program;
  platform.title = kApplicationTitle;
  try {
    program.start();
  } catch (const std::exception& e) {
    platform.showMessage(kApplicationTitle, e.what());
    return 1;
  }
  // The advisor's searches run in the page's worker, off the thread that takes the keys.
  program.searchAdviceAway([](int side, std::uint32_t ticket, const AdviceJob& job) {
    pugweb_advise(side, ticket, &job, static_cast<int>(sizeof job));
  });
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
