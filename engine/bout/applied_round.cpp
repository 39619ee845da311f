/*
 * Turns a calculated round into an entry of the bout's record. roundShown gathers the displayed
 * texts and the decision's figures, and applyRound reads the numbers back from those texts and
 * adds them to the state before the round. The damage helpers then give what a damage field holds,
 * so the next round starts from the displayed figure, not from hidden decimals.
 */
#include "engine/bout/applied_round.h"

#include "base/numbers.h"
#include "engine/bout/bout_summary.h"
#include "engine/bout/display.h"

// A sum of 12.34 becomes the text 12.3 and is held as 12.3; the rest is dropped for the following
// rounds.
double damageHeldAfter(double sum) { return parseDouble(fixed(3, 1, sum)); }

double damageAfterRound(double taken, double heldBefore) { return Ext(taken) + heldBefore; }

// Text and value can differ: a sum of 12.5 shows 12 as text, while the value and hint keep 12.5.
HeldDamage heldDamageAfter(double sum) {
  return {damageHeldAfter(sum), toText(roundHalfEven(sum)), fixed(3, 1, sum)};
}

HeldDamage heldDamageBefore(double held) {
  return {held, toText(roundHalfEven(held)), fixed(4, 1, held)};
}

RoundShown roundShown(const RoundTexts& texts, const Decision& decision) {
  auto side = [](const SideTexts& t, int points) {
    return RoundShown::Side{t.afterRound, t.afterRoundHint, t.endDamHint, t.stunChin,
                            toText(points)};
  };
  RoundShown shown;
  shown.decision = texts.decision;
  shown.adds = {decision.score, decision.won, decision.lost, decision.myKnockdowns,
                decision.hisKnockdowns};
  shown.a = side(texts.A, decision.pointsA);
  shown.b = side(texts.B, decision.pointsB);
  return shown;
}

namespace {

// The figures Apply takes as the main window shows them, not as computed: the After Round
// percentage (fixed(3, 1)) and the damage dealt as End Dam's hidden value (fixed(2, 1)).
double enduranceAsShown(const RoundShown::Side& s) { return parseDouble(s.enduranceAfter); }
double damageDealtAsShown(const RoundShown::Side& s) { return parseDouble(s.damageDealt); }

}  // namespace

AppliedRound applyRound(const RoundShown& round, const BoutBefore& bout, Rules rules) {
  AppliedRound r;
  r.number = bout.number;
  r.decision = round.decision;
  r.enduranceBeforeA = bout.enduranceA;
  r.enduranceBeforeB = bout.enduranceB;
  const BoutTotals& before = bout.totals;
  const BoutTotals& adds = round.adds;
  // Totals are cumulative, so each round must be applied to the totals of the one before;
  // cardTotals subtracts neighbouring scores to get the single rounds back.
  r.totals = {before.score + adds.score, before.won + adds.won, before.lost + adds.lost,
              before.myKnockdowns + adds.myKnockdowns, before.hisKnockdowns + adds.hisKnockdowns};
  r.enduranceHintAfterA = round.a.enduranceHintAfter;
  r.enduranceHintAfterB = round.b.enduranceHintAfter;
  r.enduranceAfterA = enduranceAsShown(round.a);
  r.enduranceAfterB = enduranceAsShown(round.b);
  r.stunA = round.a.stun;
  r.stunB = round.b.stun;
  r.pointsA = round.a.points;
  r.pointsB = round.b.points;
  // What one side dealt is what the other took.
  r.damageTakenA = damageDealtAsShown(round.b);
  // Kept as the plain sum, without the rounding of damageHeldAfter, and the stoppage test below
  // uses it in this form.
  r.damageAfterA = damageAfterRound(r.damageTakenA, bout.heldDamageA);
  r.damageTakenB = damageDealtAsShown(round.a);
  r.damageAfterB = damageAfterRound(r.damageTakenB, bout.heldDamageB);

  if (rules == Rules::Amateur) {
    if (r.damageAfterA >= kStoppingDamage) r.notices.push_back(kDamageNoticeA);
    if (r.damageAfterB >= kStoppingDamage) r.notices.push_back(kDamageNoticeB);
  }
  // One notice serves for either side or both, so boutSummary has to look at the stored endurance
  // to tell who was stopped.
  if (!(r.enduranceAfterA > 0 && r.enduranceAfterB > 0)) r.notices.push_back(kEnduranceNotice);
  return r;
}
