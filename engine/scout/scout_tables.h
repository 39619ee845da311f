#pragma once
#include <array>

// The report's words for how tired a fighter looks, in list order.
extern const std::array<const char*, 10> kEnduranceDescriptors;
// The endurance percentage a descriptor stands for; 100 when none is selected.
double endurancePercent(int index);

// Target lists of both scouters, in list order.
extern const std::array<const char*, 4> kScoutTargetNames;

// How the attacker's target scales the stun and endurance damage it dealt.
struct TargetFactors {
  double stun = 1;
  double endurance = 1;
};
// Factors of a target list index; 1 and 1 when none is selected.
TargetFactors targetFactorsOf(int index);
