// The cost of one edit of the main window while the Tactic Advisor is open: the round, its
// display and both sides' runs. The parts are measured alone as well.
#include <benchmark/benchmark.h>

#include "advisor/advisor_form.h"
#include "advisor/search.h"
#include "app/main_form.h"
#include "app/program.h"
#include "ui/headless/headless_platform.h"

namespace {

// The second check case: Fighter A STR 20, SPD 14, CHN 12, KP 5, AGL 14, CON 16, HGT 7, cut
// normal, build normal, rating 10 against the default Fighter B; endurance 100 and 90.
class Bout {
 public:
  Bout() {
    prog.start();
    Tfrmmain& m = *prog.frmmain;
    prog.app.guard([&] {
      m.A.txtstr.setText("20");
      m.A.txtspd.setText("14");
      m.A.txtchn.setText("12");
      m.A.txtkp.setText("5");
      m.A.txtagl.setText("14");
      m.A.txtcon.setText("16");
      m.A.txthgt.setText("7");
      m.A.cmbcut.setItemIndex(1);
      m.A.cmbbuild.setItemIndex(3);
      m.A.txtrating.setText("10");
      m.B.txtend.setText("90.0");
    });
  }
  ui::HeadlessPlatform platform;
  Program prog{platform, {}};
};

void RecalculationAdvisorOpen(benchmark::State& state) {
  Bout bout;
  Tfrmmain& m = *bout.prog.frmmain;
  bout.prog.app.guard([&] { m.Advisor1->userClick(); });
  if (!bout.prog.frmadvisor->visible()) state.SkipWithError("the advisor did not open");
  for (auto _ : state) m.CalculateRound();
}
BENCHMARK(RecalculationAdvisorOpen)->Unit(benchmark::kMicrosecond);

void RecalculationAdvisorClosed(benchmark::State& state) {
  Bout bout;
  Tfrmmain& m = *bout.prog.frmmain;
  for (auto _ : state) m.CalculateRound();
}
BENCHMARK(RecalculationAdvisorClosed)->Unit(benchmark::kMicrosecond);

void SearchBothSides(benchmark::State& state) {
  Bout bout;
  Tfrmmain& m = *bout.prog.frmmain;
  const TFighter a = m.ReadFighterA(), b = m.ReadFighterB();
  const TTactics ta = m.ReadTacticsA(), tb = m.ReadTacticsB();
  for (auto _ : state) {
    benchmark::DoNotOptimize(SearchTactics(a, b, tb, 1.0, 0.9));
    benchmark::DoNotOptimize(SearchTactics(b, a, ta, 0.9, 1.0));
  }
}
BENCHMARK(SearchBothSides)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
