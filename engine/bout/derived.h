/*
 * Declares the formulas that turn two fighters' stats, tactics and endurance into damage, hit
 * chances and knockdowns. The att and def arguments are directional, so a full exchange needs a
 * second call with the sides swapped.
 */
#pragma once
// The round's formulas: damage, hit chances, knockdowns, stoppage time.
#include <cstdint>
#include <string>

#include "engine/bout/records.h"

double enduranceDamage(const Fighter& att, const Fighter& def, const Tactics& attT,
                       const Tactics& defT, double eAtt, double eDef);
double stunDamage(const Fighter& att, const Fighter& def, const Tactics& attT, const Tactics& defT,
                  double eAtt, double eDef);
double hitChanceStandard(const Tactics& attT, const Tactics& defT, double s, double g, double K);
double hitChanceAmateur(const Tactics& attT, const Tactics& defT, double s, double g, double K);
double hitChanceEko(const Tactics& attT, const Tactics& defT, double s, double g);
// Gives 0 both below 1.5 and from 2.5 up.
int knockdownCount(double r);
std::string stoppageTimeText(double r);
// (ratingA + ratingB) / 3 + 12
double ratingTerm(int8_t ratingA, int8_t ratingB);
