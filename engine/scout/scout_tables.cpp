/*
 * Holds the lists and factors both scouters look up by list index. The name arrays and the number
 * arrays are matched by position alone, so an entry added, removed or moved in one needs the same
 * change in its partner.
 */
#include "engine/scout/scout_tables.h"

const std::array<const char*, 10> kEnduranceDescriptors = {
    "100% (Round 1)",    "Doesn't need to rest", "Remains standing", "Grabs water bottle",
    "Obviously tired",   "Slowing down",         "Exhausted",        "Collapses limply",
    "Medical attention", "Can't remember"};

namespace {
constexpr std::array<double, 10> kEndurancePercents = {100, 92, 80, 70, 60, 50, 40, 30, 20, 10};
// Each pair is stun, then endurance: "head" at index 1 scales stun by 1.2 and endurance by 0.8.
constexpr std::array<TargetFactors, 4> kTargetFactors = {
    TargetFactors{1, 1}, TargetFactors{1.2, 0.8}, TargetFactors{0.8, 1.2}, TargetFactors{0.8, 0.8}};
}  // namespace

const std::array<const char*, 4> kScoutTargetNames = {"opportunity", "head", "body", "cuts"};

double endurancePercent(int index) {
  if (index < 0 || index >= static_cast<int>(kEndurancePercents.size())) return 100;
  return kEndurancePercents[static_cast<std::size_t>(index)];
}

TargetFactors targetFactorsOf(int index) {
  if (index < 0 || index >= static_cast<int>(kTargetFactors.size())) return {};
  return kTargetFactors[static_cast<std::size_t>(index)];
}
