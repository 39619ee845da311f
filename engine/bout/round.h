/*
 * Holds the data that passes through two calls made in order: computeRound turns a RoundInput into
 * a RoundResult with one SideResult per fighter, and decideRound turns that result into points, a
 * text and a score. The fields shown have defaults, so an untouched input means both fighters at
 * 100 % endurance under the standard rules.
 */
#pragma once
// One round between two fighters and its decision: what the main window calculates on every
// edit.
#include <string>

#include "engine/bout/records.h"

struct RoundInput {
  Fighter fighterA, fighterB;
  Tactics tacticsA, tacticsB;
  Rules rules = Rules::Standard;
  double endurancePctA = 100, endurancePctB = 100;
  bool cheatA = false, cheatB = false;
  bool weightCheck = false;
};

struct SideResult {
  int total = 0, apLoss = 0, weightMax = 0, weightMin = 0;
  double weightListed = 0;
  double enduranceStart = 0;
  double deltaStrength = 0, deltaSpeed = 0, deltaAgility = 0, deltaChin = 0, deltaAggression = 0,
         deltaPower = 0;
  double fatigue = 0;
  double stunDealt = 0, stunRatioCaused = 0;
  double rawDealt = 0, enduranceDealt = 0;
  double enduranceAfter = 0, endurancePctAfter = 0;
  std::string stoppageTime;
  double cuts = 0, cutsIfTargeted = 0;
  double hitChance = 0, jabHitChance = 0;
  int thrown = 0, landed = 0, powerLanded = 0, jabsLanded = 0, rightsLanded = 0;
  double hitPct = 0;
};

struct RoundResult {
  SideResult A, B;
  double lossDifference = 0;
  double advantageGain = 0;
  Fighter preparedA, preparedB;  // after the EKO conversion and the KP cap
};

RoundResult computeRound(const RoundInput& in);

struct Decision {
  int pointsA = 0, pointsB = 0;
  std::string text;
  int score = 0, won = 0, lost = 0;
  int myKnockdowns = 0, hisKnockdowns = 0;
};

// RoundResult does not carry the rule set, so the caller has to hand it over again.
Decision decideRound(const RoundResult& r, Rules rules);
