// Style effects: the changes a fight style makes to the effective records before the
// round's formulas run. Differences are taken between the base fighters; changes act on
// the effective values, so the calls for both fighters accumulate.
#include <algorithm>

#include "model/bout.h"

// The style comes from ownT, but clinch asks oppEffT for the opponent's style. Since oppEffT is
// only read, a fighter's tactics change only in that fighter's own call, while the opponent's
// agility can change here too.
void ApplyStyleEffects(const TFighter& ownBase, const TFighter& oppBase, TFighter& ownEff,
                       TFighter& oppEff, const TTactics& ownT, const TTactics& oppT,
                       TTactics& ownEffT, const TTactics& oppEffT) {
  const Ext dSTR = Ext(ownBase.STR) - oppBase.STR;
  const Ext dSPD = Ext(ownBase.SPD) - oppBase.SPD;
  const Ext dAGL = Ext(ownBase.AGL) - oppBase.AGL;
  const Ext dHGT = Ext(ownBase.HGT) - oppBase.HGT;
  const double oppAGL = oppBase.AGL;
  switch (ownT.style) {
    case fsRing:
      // Even the less agile fighter gains 1: base agility 14 against 10 gives 4 / 2 + 1 = 3, and
      // 10 against 14 gives 1.
      ownEff.AGL = ownEff.AGL + std::max(dAGL / 2 + 1, 1.0L);
      break;
    case fsRopes:
      ownEff.AGL = Ext(ownEff.AGL) - 1;
      // Against an agility below 8 the minimum is negative: the opponent gains 8 - AGL.
      oppEff.AGL = oppEff.AGL - std::min(std::max(dAGL / 3 * 2, 0.0L), Ext(oppAGL) - 8);
      break;
    case fsCounter: {
      ownEff.STR = Ext(ownEff.STR) + 1;
      // The sign is kept. Leads of 4 in speed and 5 in height give 3, moved from the opponent's
      // agility to the fighter's; a sum of -3 moves 1 the other way. The cap of half the
      // opponent's base agility limits only the loss.
      const double x = (dSPD + dHGT) / 3;
      ownEff.AGL = Ext(ownEff.AGL) + x;
      oppEff.AGL = oppEff.AGL - std::min(Ext(x), 0.5L * oppAGL);
      ownEffT.AGG = ownEffT.AGG - 0.15L * ownT.AGG;
      break;
    }
    case fsClinch: {
      ownEff.AGL = ownEff.AGL + std::max(dSTR / 2 + 1, 1.0L);
      // Must be taken before the aggression is lowered below. Aggression 6 against 8 gives 6 - 4.8
      // = 1.2 of rest; aggression 1.5 stops at the floor of 1 and gives 0.5.
      const double d = ownEffT.AGG - std::max(ownEffT.AGG - 0.15L * oppT.AGG, 1.0L);
      ownEffT.REST = Ext(ownEffT.REST) + d;
      if (oppEffT.style == fsClinch) {
        // Between two clinchers the aggression falls by a flat 1, yet the rest has still grown by
        // the share of the opponent's aggression.
        ownEffT.AGG = std::max(Ext(ownEffT.AGG) - 1, 1.0L);
      } else {
        ownEffT.AGG = std::max(ownEffT.AGG - 0.15L * oppT.AGG, 1.0L);
      }
      break;
    }
    case fsFeint:
      ownEff.SPD = ownEff.SPD + std::max(dSPD / 2 + 1, 1.0L);
      break;
    case fsInside:
      ownEff.STR = ownEff.STR + std::max(dSTR / 2 + 1, 1.0L);
      break;
    case fsOutside:
      ownEff.HGT = ownEff.HGT + std::max(dHGT / 2, 0.0L);
      ownEffT.POW = ownEffT.POW - 0.15L * ownT.POW;
      ownEff.SPD = Ext(ownEff.SPD) + 0.5L;
      ownEff.AGL = Ext(ownEff.AGL) + 0.5L;
      break;
    default:  // straight, allout, no style
      break;
  }
}

// Works like ApplyStyleEffects with other amounts, and ends with a floor on aggression that holds
// for every style.
void ApplyStyleEffectsEko(const TFighter& ownBase, const TFighter& oppBase, TFighter& ownEff,
                          TFighter& oppEff, const TTactics& ownT, const TTactics& oppT,
                          TTactics& ownEffT, const TTactics& oppEffT) {
  const Ext dSTR = Ext(ownBase.STR) - oppBase.STR;
  const Ext dSPD = Ext(ownBase.SPD) - oppBase.SPD;
  const Ext dAGL = Ext(ownBase.AGL) - oppBase.AGL;
  const Ext dHGT = Ext(ownBase.HGT) - oppBase.HGT;
  const double oppAGL = oppBase.AGL;
  switch (ownT.style) {
    case fsRing:
      ownEff.AGL = ownEff.AGL + std::max(dAGL / 2 + 1, 1.0L);
      break;
    case fsRopes:
      ownEff.AGL = Ext(ownEff.AGL) - 1;
      oppEff.AGL = oppEff.AGL - std::min(std::max(dAGL / 2, 0.0L), Ext(oppAGL) - 8);
      break;
    case fsCounter: {
      const double x = dSPD / 4;
      ownEff.AGL = Ext(ownEff.AGL) + x;
      oppEff.AGL = oppEff.AGL - std::min(Ext(x), 0.5L * oppAGL);
      if (oppEffT.style == fsCounter) {
        ownEffT.AGG = Ext(ownEffT.AGG) - 1;
      } else if (ownT.AGG > oppT.AGG) {
        // Replaces the effective value instead of adjusting it, so earlier changes to it are lost:
        // 7 against 5 becomes 4.
        ownEffT.AGG = Ext(oppT.AGG) - 1;
      }
      break;
    }
    case fsClinch:
      ownEff.AGL = ownEff.AGL + std::max(dSTR / 2 + 1, 1.0L);
      if (oppEffT.style == fsClinch) {
        ownEffT.AGG = Ext(ownEffT.AGG) - 1;
      } else {
        // Aggression 8 against 5 falls to 7 here, and the rest below then gains 7 - 6 = 1.
        ownEffT.AGG = std::max(ownEffT.AGG - 0.2L * oppT.AGG, 1.0L);
      }
      // Unlike the other rules, the rest is computed from the lowered aggression.
      ownEffT.REST = ownEffT.REST + (ownEffT.AGG - std::max(ownEffT.AGG - 0.2L * oppT.AGG, 1.0L));
      break;
    case fsFeint:
      ownEff.SPD = ownEff.SPD + std::max(dSPD / 2 + 1, 1.0L);
      ownEffT.AGG = std::max(Ext(ownEffT.AGG) - 1, 1.0L);
      break;
    case fsInside:
      ownEff.STR = ownEff.STR + std::max(dSTR / 2 + 1, 1.0L);
      ownEff.AGL = std::max(ownEff.AGL - 0.1L * ownBase.AGL, 1.0L);
      break;
    case fsOutside:
      ownEff.HGT = ownEff.HGT + std::max(dHGT / 2, 0.0L);
      ownEffT.POW = ownEffT.POW - 0.2L * ownT.POW;
      ownEff.SPD = Ext(ownEff.SPD) + 1;
      ownEff.AGL = Ext(ownEff.AGL) + 1;
      break;
    default:
      break;
  }
  // Needed by the branches that subtract without a floor: a counter fighter facing aggression 1
  // may be set to 0 and is raised to 1 here.
  ownEffT.AGG = std::max(ownEffT.AGG, 1.0);
}
