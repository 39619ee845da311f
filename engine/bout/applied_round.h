#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/bout/records.h"

struct Decision;
struct RoundTexts;

// The five running totals of the bout's scorecard.
struct BoutTotals {
  int score = 0, won = 0, lost = 0, myKnockdowns = 0, hisKnockdowns = 0;
};

// One applied round as the bout keeps it: what Back restores, what the Bout table shows and
// what a bout plan stores. Side A is Fighter A. Numbers are the exact values the ledger
// uses; texts are as the main window showed them when the round was applied.
struct AppliedRound {
  int number = 0;                                        // 1..25
  std::string decision;                                  // the round's decision text (lbldecision)
  double enduranceBeforeA = 0, enduranceBeforeB = 0;     // endurance when applied
  double enduranceAfterA = 0, enduranceAfterB = 0;       // endurance after the round
  std::string enduranceHintAfterA, enduranceHintAfterB;  // the After Round hints
  double damageTakenA = 0, damageTakenB = 0;             // damage taken in this round
  double damageAfterA = 0, damageAfterB = 0;  // accumulated damage after the round, exact
  std::string stunA, stunB;                   // the stun ratio texts
  std::string pointsA, pointsB;               // the round's points
  BoutTotals totals;                          // running totals after this round
  std::vector<std::string> notices;           // stoppage notices announced by this round
};

// The round calculated last as the main window shows it: what Apply logs and adds up. The
// figures are texts because Apply works with them as shown, not as computed.
struct RoundShown {
  struct Side {
    std::string enduranceAfter;      // the percentage after the round (txtaftrnd)
    std::string enduranceHintAfter;  // the same in endurance points (txtaftrnd's hint)
    std::string damageDealt;         // the damage dealt (the hint of this side's txtenddam)
    std::string stun;                // the stun ratio caused (txtstunchin)
    std::string points;              // the round's punch points (the end of lblpunches)
  };
  std::string decision;  // lbldecision
  BoutTotals adds;       // what the round adds to each running total
  Side a, b;
};
// The round as buildRoundTexts showed it.
RoundShown roundShown(const RoundTexts& texts, const Decision& decision);

// The bout as Apply finds it: the totals after the rounds applied so far, the endurance
// percentages entered and the accumulated damage the damage fields hold.
struct BoutBefore {
  int number = 1;  // the round being applied
  BoutTotals totals;
  double enduranceA = 0, enduranceB = 0;
  double heldDamageA = 0, heldDamageB = 0;
};
// Apply: the round as shown added to the bout. The endurance after it is the percentage as
// shown, so "0.0" counts as spent; the damage taken is what the other side dealt as End Dam's
// hidden value shows it (fixed(2, 1)). Throws ConvertError, before anything is decided, when a
// figure shown is no number.
AppliedRound applyRound(const RoundShown& round, const BoutBefore& bout, Rules rules);

// Under the Amateur rules a fighter whose accumulated damage reaches this is stopped.
inline constexpr double kStoppingDamage = 50;

// The accumulated damage a damage field holds once a round wrote `sum` into it: the sum as
// its hint shows it (fixed(3, 1)), read back. That is what the next round adds to. Throws
// ConvertError when the figure shown lies beyond the double range.
double damageHeldAfter(double sum);
// The accumulated damage after a round: the damage taken added to what the field held.
double damageAfterRound(double taken, double heldBefore);

// What a damage field holds: the accumulated damage the next Apply adds to, its text and its
// hint.
struct HeldDamage {
  double value = 0;
  std::string text = "0", hint = "0";
};
// The damage field after a round that leaves `sum`: its hint fixed(3, 1) of the sum, the value
// that hint shows, the text the sum as a whole number (halves to the even neighbour).
HeldDamage heldDamageAfter(double sum);
// The damage field Back restores: what it held before the round taken back (the value of an
// earlier hint, or 0), its hint fixed(4, 1) of it, which shows the same value again.
HeldDamage heldDamageBefore(double held);

// What a round's decision adds to the score, won and lost totals.
struct DecisionFigures {
  long long score = 0;
  int won = 0, lost = 0;
  bool operator==(const DecisionFigures&) const = default;
};
// A round's punch points, A and B, as its punch lines show them.
struct RoundPoints {
  int a = 0, b = 0;
};
// The figures of the decision that `rules` give as `text` to a round with these points;
// nothing when those rules never give that text for them. Without points only the rules
// whose decisions do not depend on them can match.
std::optional<DecisionFigures> decisionFigures(const std::string& text, Rules rules,
                                               const std::optional<RoundPoints>& points);
// True when some rules give `text` to some round.
bool isDecisionText(const std::string& text);
// The knockdowns a round can add for a stun ratio shown as `stunText` (fixed(3, 2)): one count,
// or two when the ratio shown lies on the edge of a band; every count when no number is shown.
std::vector<int> knockdownsShown(const std::string& stunText);
