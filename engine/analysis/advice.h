#pragma once
#include <string>
#include <vector>

#include "engine/bout/records.h"

// The analysis weight: the maximum weight in whole pounds, in effect rounded down.
long long analysisWeight(const Fighter& f);

// Advice on the stats for the fighter's weight and status, and on the lost APs
// (apLoss as the round calculation last showed it), in the order they are listed.
std::vector<std::string> adviceLines(const Fighter& f, int apLoss);
