/*
 * Computes a boxing round and judges it in two calls. ComputeRound turns both fighters, their
 * tactics and the rules into a TRoundResult, calling the formulas declared above it, and
 * DecideRound reads that result into a TDecision. DecideRound must get the same rules as
 * ComputeRound, since the result does not store them.
 */
#pragma once
#include <string>

#include "model/numbers.h"
#include "model/records.h"

// ---- Profile figures -------------------------------------------------------------
double StatTotal(const TFighter& f);
// Outside the professional rules status 10 allows 70 + 10 + 3 = 83, so a total of 80 gives 3; a
// total above the allowance gives a negative number.
int ApLoss(int8_t status, int total, bool professional);
double MaxWeight(const TFighter& f);
int MinWeight(int wholeMaxWeight, double con);
// max(200, W * (1 - (CON + 2) * 0.0025)): the fatigue weight of the round.
double FatigueWeight(int wholeMaxWeight, double con);

// ---- Derived quantities ------------------------------------------------------------
double EnduranceDamage(const TFighter& att, const TFighter& def, const TTactics& attT,
                       const TTactics& defT, double eAtt, double eDef);
double StunDamage(const TFighter& att, const TFighter& def, const TTactics& attT,
                  const TTactics& defT, double eAtt, double eDef);
// s is the attacker's SPD and g the defender's AGL, each already multiplied by its endurance
// fraction; K comes from RatingTerm.
double HitChanceStandard(const TTactics& attT, const TTactics& defT, double s, double g, double K);
double HitChanceAmateur(const TTactics& attT, const TTactics& defT, double s, double g, double K);
double HitChanceEko(const TTactics& attT, const TTactics& defT, double s, double g);
int KnockdownCount(double r);
// The time is 450 / r seconds, so 2.5 gives "3:00" and 3 gives "2:30".
std::string StoppageTimeText(double r);
// (ratingA + ratingB) / 3 + 12
double RatingTerm(int8_t ratingA, int8_t ratingB);

// ---- Style effects -----------------------------------------------------------------
void ApplyStyleEffects(const TFighter& ownBase, const TFighter& oppBase, TFighter& ownEff,
                       TFighter& oppEff, const TTactics& ownT, const TTactics& oppT,
                       TTactics& ownEffT, const TTactics& oppEffT);
void ApplyStyleEffectsEko(const TFighter& ownBase, const TFighter& oppBase, TFighter& ownEff,
                          TFighter& oppEff, const TTactics& ownT, const TTactics& oppT,
                          TTactics& ownEffT, const TTactics& oppEffT);

// ---- Target factors ----------------------------------------------------------------
struct TTargetFactors {
  // The head factor scales stun damage, the body factor endurance damage.
  double head = 1, body = 1;
};
// Head and body factors of a target; `cuts` is the factor of the cuts target on both (the
// round uses 0.9, the tactic advisor 0.8).
TTargetFactors TargetFactors(int32_t target, double cuts);

// ---- The round ---------------------------------------------------------------------
struct TRoundInput {
  TFighter fighterA, fighterB;
  TTactics tacticsA, tacticsB;
  TRules rules = TRules::Standard;
  // Both are divisors in advantageGain, so they must not be zero.
  double endurancePctA = 100, endurancePctB = 100;
  bool cheatA = false, cheatB = false;
  // Weights count up to 300 at most: 220 against 200 gives the heavier fighter 2 STR.
  bool weightCheck = false;
};

struct TSideResult {
  int total = 0, apLoss = 0, weightMax = 0, weightMin = 0;
  double weightListed = 0;
  double enduranceStart = 0;
  double deltaSTR = 0, deltaSPD = 0, deltaAGL = 0, deltaCHN = 0, deltaAGG = 0, deltaPOW = 0;
  double fatigue = 0;
  // The ratio is stunDealt over the opponent's effective CHN; from 1.5 up it brings knockdowns or
  // a penalty.
  double stunDealt = 0, stunRatioCaused = 0;
  // The raw figure is taken before the body factor, and the opponent's cuts are worked out from
  // it.
  double rawDealt = 0, enduranceDealt = 0;
  double enduranceAfter = 0, endurancePctAfter = 0;
  std::string stoppageTime;
  double cuts = 0, cutsIfTargeted = 0;
  double hitChance = 0, jabHitChance = 0;
  int thrown = 0, landed = 0, powerLanded = 0, jabsLanded = 0, rightsLanded = 0;
  double hitPct = 0;
};

struct TRoundResult {
  TSideResult A, B;
  double lossDifference = 0;
  double advantageGain = 0;
  TFighter preparedA, preparedB;  // after the EKO conversion and the KP cap
};

TRoundResult ComputeRound(const TRoundInput& in);

// Seen from Fighter A: a positive score and won favour A, and "my" knockdowns are A's own.
struct TDecision {
  int pointsA = 0, pointsB = 0;
  std::string text;
  int score = 0, won = 0, lost = 0;
  int myKnockdowns = 0, hisKnockdowns = 0;
};

TDecision DecideRound(const TRoundResult& r, TRules rules);
