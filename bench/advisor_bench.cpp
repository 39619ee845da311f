// The cost of one edit of the main window while the Tactic Advisor is open: the round, its
// display and both sides' runs. The parts are measured alone as well.
#include <benchmark/benchmark.h>

#include "app/advisor/advisor_window.h"
#include "app/main/main_window.h"
#include "app/main/recalculation.h"
#include "app/program.h"
#include "engine/advisor/search.h"
#include "ui/headless/headless_platform.h"

namespace {

// The second check case: Fighter A STR 20, SPD 14, CHN 12, KP 5, AGL 14, CON 16, HGT 7, cut
// normal, build normal, rating 10 against the default Fighter B; endurance 100 and 90.
class Bout {
 public:
  Bout() {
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
    });
  }
  ui::HeadlessPlatform platform;
  Program prog{platform, {}};
};

void RecalculationAdvisorOpen(benchmark::State& state) {
  Bout bout;
  MainWindow& m = bout.prog.mainWindow();
  bout.prog.app.guard([&] { m.actions.advisor->userClick(); });
  if (!bout.prog.advisor().visible()) state.SkipWithError("the advisor did not open");
  for (auto _ : state) bout.prog.recalculation().recalculate();
}
BENCHMARK(RecalculationAdvisorOpen)->Unit(benchmark::kMicrosecond);

void RecalculationAdvisorClosed(benchmark::State& state) {
  Bout bout;
  for (auto _ : state) bout.prog.recalculation().recalculate();
}
BENCHMARK(RecalculationAdvisorClosed)->Unit(benchmark::kMicrosecond);

void SearchBothSides(benchmark::State& state) {
  Bout bout;
  MainWindow& m = bout.prog.mainWindow();
  const Fighter a = m.sideA.readFighter(), b = m.sideB.readFighter();
  const Tactics ta = m.sideA.readTactics(), tb = m.sideB.readTactics();
  for (auto _ : state) {
    benchmark::DoNotOptimize(searchTactics(a, b, tb, 1.0, 0.9));
    benchmark::DoNotOptimize(searchTactics(b, a, ta, 0.9, 1.0));
  }
}
BENCHMARK(SearchBothSides)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
