#pragma once
#include <string>
#include <vector>

// The five running totals of the bout's scorecard.
struct BoutTotals {
  int score = 0, won = 0, lost = 0, myKnockdowns = 0, hisKnockdowns = 0;
};

// One applied round as the bout keeps it: what Back restores, what the Bout table shows and
// what a bout plan stores. Side A is Fighter A. Numbers are the exact values the ledger
// uses; texts are as the main window showed them when the round was applied.
struct AppliedRound {
  int number = 0;        // 1..25
  std::string decision;  // the round's decision text (lbldecision)
  double enduranceBeforeA = 0, enduranceBeforeB = 0;  // endurance when applied
  double enduranceAfterA = 0, enduranceAfterB = 0;    // endurance after the round
  std::string enduranceHintAfterA, enduranceHintAfterB;  // the After Round hints
  double damageTakenA = 0, damageTakenB = 0;  // damage taken in this round
  double damageAfterA = 0, damageAfterB = 0;  // accumulated damage after the round, exact
  std::string stunA, stunB;                   // the stun ratio texts
  std::string pointsA, pointsB;               // the round's points
  BoutTotals totals;                          // running totals after this round
  std::vector<std::string> notices;           // stoppage notices announced by this round
};
