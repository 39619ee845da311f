#pragma once
// Profile figures: what follows from a fighter's entered stats alone.
#include <cstdint>

#include "engine/bout/records.h"

double statTotal(const Fighter& f);
int apLoss(int8_t status, int total, bool professional);
double maxWeight(const Fighter& f);
int minWeight(int wholeMaxWeight, double con);
// max(200, W * (1 - (CON + 2) * 0.0025)): the fatigue weight of the round.
double fatigueWeight(int wholeMaxWeight, double con);
