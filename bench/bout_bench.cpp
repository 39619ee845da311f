// Play Out Bout over a whole bout: 25 rounds applied, each with the recalculation it causes,
// the scorecard, the Bout window's table and chart, and the summary at the end.
#include <benchmark/benchmark.h>

#include "app/bout/bout_window.h"
#include "app/decision_capture/decision_capture_window.h"
#include "app/main/bout_ledger.h"
#include "app/main/main_window.h"
#include "app/program.h"
#include "ui/headless/headless_platform.h"

namespace {

void PlayOutBoutTo25(benchmark::State& state) {
  ui::HeadlessPlatform platform;
  Program prog{platform, {}};
  prog.start();
  MainWindow& m = prog.mainWindow();
  // A bout that goes the distance on points: neither fighter is knocked out or stopped.
  prog.app.guard([&] {
    m.sideA.strength.setText("16");
    m.sideB.speed.setText("14");
    m.sideA.conditioning.setText("30");
    m.sideB.conditioning.setText("20");
    m.actions.bout->userClick();
  });
  for (auto _ : state) {
    state.PauseTiming();
    prog.app.guard([&] { prog.decisionCapture().clear.userClick(); });
    platform.takeMessages();
    state.ResumeTiming();
    prog.app.guard([&] { m.actions.playOutBout->userClick(); });
  }
  if (prog.ledger().roundNumber() != 26) state.SkipWithError("the bout did not go 25 rounds");
}
BENCHMARK(PlayOutBoutTo25)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
