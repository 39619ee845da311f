// Opening a bout plan of 25 rounds with the Tactic Advisor open: the file read and checked,
// every field set, one recalculation with both advisor runs, the bout's rounds restored.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "app/advisor/advisor_window.h"
#include "app/main/bout_ledger.h"
#include "app/main/main_commands.h"
#include "app/main/main_window.h"
#include "app/program.h"
#include "engine/files/bout_plan_file.h"
#include "ui/headless/headless_platform.h"

namespace {

using Kind = ui::HeadlessPlatform::AnswerKind;

// The advisor benchmark's bout (a strong Fighter A against the default Fighter B), played
// for 25 rounds in a folder of its own and saved as a plan.
class PlannedBout {
 public:
  PlannedBout() {
    std::string folder = (std::filesystem::temp_directory_path() / "pugbench.XXXXXX").string();
    folder_ = mkdtemp(folder.data());
    platform.folder = folder_;
    prog.start();
    MainWindow& m = prog.mainWindow();
    prog.app.guard([&] {
      m.sideA.strength.setText("20");
      m.sideA.speed.setText("14");
      m.sideA.chin.setText("12");
      m.sideA.knockoutPower.setText("5");
      m.sideA.agility.setText("14");
      m.sideA.conditioning.setText("16");
      m.sideA.height.setText("7");
      m.sideA.cut.setItemIndex(1);
      m.sideA.build.setItemIndex(3);
      m.sideA.rating.setText("10");
      m.sideB.endurance.setText("90.0");
      for (int round = 1; round <= 25; ++round) m.apply.userClick();
      m.actions.advisor->userClick();
      platform.queue(Kind::Save, path());
      m.actions.saveBout->userClick();
    });
    platform.takeMessages();  // the stoppage notices of the rounds played
  }
  ~PlannedBout() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  std::string path() const { return folder_ + "/bout.pugbout"; }

  ui::HeadlessPlatform platform;
  Program prog{platform, {}};

 private:
  std::string folder_;
};

void OpenBoutPlanAdvisorOpen(benchmark::State& state) {
  PlannedBout bout;
  Program& p = bout.prog;
  BoutPlan plan;
  if (!readBoutPlanFile(bout.path(), plan).ok() || plan.rounds.size() != 25)
    state.SkipWithError("no plan of 25 rounds was saved");
  if (!p.advisor().visible()) state.SkipWithError("the advisor did not open");
  MainContext c{p.app, p.session, p.mainWindow(), p.recalculation(), p.ledger()};
  for (auto _ : state) {
    bool opened = false;
    p.app.guard([&] { opened = openBoutPlan(c, bout.path()); });
    if (!opened) state.SkipWithError("the plan did not open");
  }
}
BENCHMARK(OpenBoutPlanAdvisorOpen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
