// Style effects: the changes a fight style makes to the effective records before the
// round's formulas run. Differences are taken between the base fighters; changes act on
// the effective values, so the calls for both fighters accumulate.
#include <algorithm>

#include "engine/bout/bout.h"

void applyStyleEffects(const Fighter& ownBase, const Fighter& oppBase, Fighter& ownEff,
                       Fighter& oppEff, const Tactics& ownT, const Tactics& oppT,
                       Tactics& ownEffT, const Tactics& oppEffT) {
  const Ext dSTR = Ext(ownBase.strength) - oppBase.strength;
  const Ext dSPD = Ext(ownBase.speed) - oppBase.speed;
  const Ext dAGL = Ext(ownBase.agility) - oppBase.agility;
  const Ext dHGT = Ext(ownBase.height) - oppBase.height;
  const double oppAgility = oppBase.agility;
  switch (ownT.style) {
    case Style::Ring:
      ownEff.agility = ownEff.agility + std::max(dAGL / 2 + 1, 1.0L);
      break;
    case Style::Ropes:
      ownEff.agility = Ext(ownEff.agility) - 1;
      // Against an agility below 8 the minimum is negative: the opponent gains 8 - AGL.
      oppEff.agility = oppEff.agility - std::min(std::max(dAGL / 3 * 2, 0.0L), Ext(oppAgility) - 8);
      break;
    case Style::Counter: {
      ownEff.strength = Ext(ownEff.strength) + 1;
      const double x = (dSPD + dHGT) / 3;
      ownEff.agility = Ext(ownEff.agility) + x;
      oppEff.agility = oppEff.agility - std::min(Ext(x), 0.5L * oppAgility);
      ownEffT.aggression = ownEffT.aggression - 0.15L * ownT.aggression;
      break;
    }
    case Style::Clinch: {
      ownEff.agility = ownEff.agility + std::max(dSTR / 2 + 1, 1.0L);
      const double d = ownEffT.aggression - std::max(ownEffT.aggression - 0.15L * oppT.aggression, 1.0L);
      ownEffT.rest = Ext(ownEffT.rest) + d;
      if (oppEffT.style == Style::Clinch) {
        ownEffT.aggression = std::max(Ext(ownEffT.aggression) - 1, 1.0L);
      } else {
        ownEffT.aggression = std::max(ownEffT.aggression - 0.15L * oppT.aggression, 1.0L);
      }
      break;
    }
    case Style::Feint:
      ownEff.speed = ownEff.speed + std::max(dSPD / 2 + 1, 1.0L);
      break;
    case Style::Inside:
      ownEff.strength = ownEff.strength + std::max(dSTR / 2 + 1, 1.0L);
      break;
    case Style::Outside:
      ownEff.height = ownEff.height + std::max(dHGT / 2, 0.0L);
      ownEffT.power = ownEffT.power - 0.15L * ownT.power;
      ownEff.speed = Ext(ownEff.speed) + 0.5L;
      ownEff.agility = Ext(ownEff.agility) + 0.5L;
      break;
    default:  // straight, allout, no style
      break;
  }
}

void applyStyleEffectsEko(const Fighter& ownBase, const Fighter& oppBase, Fighter& ownEff,
                          Fighter& oppEff, const Tactics& ownT, const Tactics& oppT,
                          Tactics& ownEffT, const Tactics& oppEffT) {
  const Ext dSTR = Ext(ownBase.strength) - oppBase.strength;
  const Ext dSPD = Ext(ownBase.speed) - oppBase.speed;
  const Ext dAGL = Ext(ownBase.agility) - oppBase.agility;
  const Ext dHGT = Ext(ownBase.height) - oppBase.height;
  const double oppAgility = oppBase.agility;
  switch (ownT.style) {
    case Style::Ring:
      ownEff.agility = ownEff.agility + std::max(dAGL / 2 + 1, 1.0L);
      break;
    case Style::Ropes:
      ownEff.agility = Ext(ownEff.agility) - 1;
      oppEff.agility = oppEff.agility - std::min(std::max(dAGL / 2, 0.0L), Ext(oppAgility) - 8);
      break;
    case Style::Counter: {
      const double x = dSPD / 4;
      ownEff.agility = Ext(ownEff.agility) + x;
      oppEff.agility = oppEff.agility - std::min(Ext(x), 0.5L * oppAgility);
      if (oppEffT.style == Style::Counter) {
        ownEffT.aggression = Ext(ownEffT.aggression) - 1;
      } else if (ownT.aggression > oppT.aggression) {
        ownEffT.aggression = Ext(oppT.aggression) - 1;
      }
      break;
    }
    case Style::Clinch:
      ownEff.agility = ownEff.agility + std::max(dSTR / 2 + 1, 1.0L);
      if (oppEffT.style == Style::Clinch) {
        ownEffT.aggression = Ext(ownEffT.aggression) - 1;
      } else {
        ownEffT.aggression = std::max(ownEffT.aggression - 0.2L * oppT.aggression, 1.0L);
      }
      // Unlike the other rules, the rest is computed from the lowered aggression.
      ownEffT.rest = ownEffT.rest + (ownEffT.aggression - std::max(ownEffT.aggression - 0.2L * oppT.aggression, 1.0L));
      break;
    case Style::Feint:
      ownEff.speed = ownEff.speed + std::max(dSPD / 2 + 1, 1.0L);
      ownEffT.aggression = std::max(Ext(ownEffT.aggression) - 1, 1.0L);
      break;
    case Style::Inside:
      ownEff.strength = ownEff.strength + std::max(dSTR / 2 + 1, 1.0L);
      ownEff.agility = std::max(ownEff.agility - 0.1L * ownBase.agility, 1.0L);
      break;
    case Style::Outside:
      ownEff.height = ownEff.height + std::max(dHGT / 2, 0.0L);
      ownEffT.power = ownEffT.power - 0.2L * ownT.power;
      ownEff.speed = Ext(ownEff.speed) + 1;
      ownEff.agility = Ext(ownEff.agility) + 1;
      break;
    default:
      break;
  }
  ownEffT.aggression = std::max(ownEffT.aggression, 1.0);
}
