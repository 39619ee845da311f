#pragma once
#include <string>
#include <vector>

#include "model/records.h"

// The analysis weight: the maximum weight in whole pounds, in effect rounded down.
long long AnalysisWeight(const TFighter& f);

// Advice on the stats for the fighter's weight and status, and on the lost APs
// (apLoss as the round calculation last showed it), in the order they are listed.
std::vector<std::string> AdviceLines(const TFighter& f, int apLoss);
