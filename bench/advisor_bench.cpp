// The tactic advisor's cost on every edit while its window is open: both sides' runs.
#include <benchmark/benchmark.h>

#include "advisor/search.h"

namespace {

TFighter Fighter(double str, double spd, double chn, double kp, double agl, double con,
                 double hgt) {
  TFighter f;
  f.STR = str, f.SPD = spd, f.CHN = chn, f.KP = kp, f.AGL = agl, f.CON = con, f.HGT = hgt;
  f.cut = 2, f.build = 0, f.rating = 10;
  return f;
}

void BothRuns(benchmark::State& state) {
  const TFighter a = Fighter(20, 14, 12, 5, 14, 16, 7);
  const TFighter b = Fighter(14, 12, 10, 0, 13, 15, 5);
  TTactics ta, tb;
  MakeTactics(ta, fsStraight, tgOpportunity, 6, 6, 8, 0);
  MakeTactics(tb, fsStraight, tgOpportunity, 6, 6, 8, 0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(SearchTactics(a, b, tb, 1.0, 0.9));
    benchmark::DoNotOptimize(SearchTactics(b, a, ta, 0.9, 1.0));
  }
}
BENCHMARK(BothRuns)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
