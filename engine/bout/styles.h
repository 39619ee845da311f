#pragma once
// Style effects: the changes a fight style makes to the effective records before the round's
// formulas run. Differences are taken between the base fighters; changes act on the effective
// values, so the calls for both fighters accumulate.
#include "engine/bout/records.h"

void applyStyleEffects(const Fighter& ownBase, const Fighter& oppBase, Fighter& ownEff,
                       Fighter& oppEff, const Tactics& ownT, const Tactics& oppT, Tactics& ownEffT,
                       const Tactics& oppEffT);
void applyStyleEffectsEko(const Fighter& ownBase, const Fighter& oppBase, Fighter& ownEff,
                          Fighter& oppEff, const Tactics& ownT, const Tactics& oppT,
                          Tactics& ownEffT, const Tactics& oppEffT);
