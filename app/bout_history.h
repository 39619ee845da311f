#pragma once
#include <array>

// The bout stepped round by round: entry k belongs to round k; entry 0 is the start.
struct BoutHistory {
  static constexpr int kMaxRounds = 25;
  int RoundNumber = 1;  // the next round to apply, 1..26
  std::array<double, kMaxRounds + 1> EnduranceBeforeA{}, EnduranceBeforeB{};
  std::array<double, kMaxRounds + 1> DamageAfterA{}, DamageAfterB{};
  std::array<int, kMaxRounds + 1> ScoreTotal{}, WonTotal{}, LostTotal{}, MyStunsTotal{},
      HisStunsTotal{};

  void Reset() {
    RoundNumber = 1;
    ScoreTotal[0] = WonTotal[0] = LostTotal[0] = MyStunsTotal[0] = HisStunsTotal[0] = 0;
  }
};
