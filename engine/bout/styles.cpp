#include "engine/bout/styles.h"

#include <algorithm>

#include "base/extended.h"

namespace {

// Half a difference plus one, at least one: the gain of ring, clinch, feint and inside.
Ext halfPlusOne(Ext d) { return std::max(d / 2 + 1, 1.0_x); }

// What counter takes off the fighter's own aggression.
template <bool eko>
void counterAggression(const Tactics& ownT, const Tactics& oppT, Tactics& ownEffT,
                       const Tactics& oppEffT) {
  if (!eko) {
    ownEffT.aggression = ownEffT.aggression - 0.15_x * ownT.aggression;
  } else if (oppEffT.style == Style::Counter) {
    ownEffT.aggression = Ext(ownEffT.aggression) - 1;
  } else if (ownT.aggression > oppT.aggression) {
    ownEffT.aggression = Ext(oppT.aggression) - 1;
  }
}

// Clinch lowers the fighter's aggression by a share of the opponent's and moves it into REST.
template <bool eko>
void clinchTactics(const Tactics& oppT, Tactics& ownEffT, const Tactics& oppEffT) {
  if (!eko) {
    const double d =
        ownEffT.aggression - std::max(ownEffT.aggression - 0.15_x * oppT.aggression, 1.0_x);
    ownEffT.rest = Ext(ownEffT.rest) + d;
    if (oppEffT.style == Style::Clinch) {
      ownEffT.aggression = std::max(Ext(ownEffT.aggression) - 1, 1.0_x);
    } else {
      ownEffT.aggression = std::max(ownEffT.aggression - 0.15_x * oppT.aggression, 1.0_x);
    }
  } else {
    if (oppEffT.style == Style::Clinch) {
      ownEffT.aggression = Ext(ownEffT.aggression) - 1;
    } else {
      ownEffT.aggression = std::max(ownEffT.aggression - 0.2_x * oppT.aggression, 1.0_x);
    }
    // Under EKO the rest is computed from the lowered aggression.
    ownEffT.rest = ownEffT.rest + (ownEffT.aggression -
                                   std::max(ownEffT.aggression - 0.2_x * oppT.aggression, 1.0_x));
  }
}

// EKO keeps the styles but changes several of their numbers. A template, so that each rule
// set compiles to its own branch-free body: the advisor runs it thousands of times an edit.
template <bool eko>
void applyStyle(const Fighter& ownBase, const Fighter& oppBase, Fighter& ownEff, Fighter& oppEff,
                const Tactics& ownT, const Tactics& oppT, Tactics& ownEffT,
                const Tactics& oppEffT) {
  const Ext dSTR = Ext(ownBase.strength) - oppBase.strength;
  const Ext dSPD = Ext(ownBase.speed) - oppBase.speed;
  const Ext dAGL = Ext(ownBase.agility) - oppBase.agility;
  const Ext dHGT = Ext(ownBase.height) - oppBase.height;
  const double oppAgility = oppBase.agility;
  switch (ownT.style) {
    case Style::Ring:
      ownEff.agility = ownEff.agility + halfPlusOne(dAGL);
      break;
    case Style::Ropes: {
      ownEff.agility = Ext(ownEff.agility) - 1;
      // Against an agility below 8 the minimum is negative: the opponent gains 8 - AGL.
      const Ext taken = eko ? dAGL / 2 : dAGL / 3 * 2;
      oppEff.agility = oppEff.agility - std::min(std::max(taken, 0.0_x), Ext(oppAgility) - 8);
      break;
    }
    case Style::Counter: {
      if constexpr (!eko) ownEff.strength = Ext(ownEff.strength) + 1;
      const double x = eko ? dSPD / 4 : (dSPD + dHGT) / 3;
      ownEff.agility = Ext(ownEff.agility) + x;
      oppEff.agility = oppEff.agility - std::min(Ext(x), 0.5_x * oppAgility);
      counterAggression<eko>(ownT, oppT, ownEffT, oppEffT);
      break;
    }
    case Style::Clinch:
      ownEff.agility = ownEff.agility + halfPlusOne(dSTR);
      clinchTactics<eko>(oppT, ownEffT, oppEffT);
      break;
    case Style::Feint:
      ownEff.speed = ownEff.speed + halfPlusOne(dSPD);
      if (eko) ownEffT.aggression = std::max(Ext(ownEffT.aggression) - 1, 1.0_x);
      break;
    case Style::Inside:
      ownEff.strength = ownEff.strength + halfPlusOne(dSTR);
      if (eko) ownEff.agility = std::max(ownEff.agility - 0.1_x * ownBase.agility, 1.0_x);
      break;
    case Style::Outside: {
      ownEff.height = ownEff.height + std::max(dHGT / 2, 0.0_x);
      ownEffT.power = ownEffT.power - (eko ? 0.2_x : 0.15_x) * ownT.power;
      const Ext gain = eko ? 1.0_x : 0.5_x;
      ownEff.speed = Ext(ownEff.speed) + gain;
      ownEff.agility = Ext(ownEff.agility) + gain;
      break;
    }
    default:  // straight, allout, no style
      break;
  }
  if (eko) ownEffT.aggression = std::max(ownEffT.aggression, 1.0);
}

}  // namespace

void applyStyleEffects(const Fighter& ownBase, const Fighter& oppBase, Fighter& ownEff,
                       Fighter& oppEff, const Tactics& ownT, const Tactics& oppT, Tactics& ownEffT,
                       const Tactics& oppEffT) {
  applyStyle<false>(ownBase, oppBase, ownEff, oppEff, ownT, oppT, ownEffT, oppEffT);
}

void applyStyleEffectsEko(const Fighter& ownBase, const Fighter& oppBase, Fighter& ownEff,
                          Fighter& oppEff, const Tactics& ownT, const Tactics& oppT,
                          Tactics& ownEffT, const Tactics& oppEffT) {
  applyStyle<true>(ownBase, oppBase, ownEff, oppEff, ownT, oppT, ownEffT, oppEffT);
}
