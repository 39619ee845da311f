#pragma once
#include <string>

#include "engine/bout/records.h"

// How a fighter's build divides: STR, SPD and AGL classes 1 (very low share of their sum)
// to 5 (very high); KP, CHN and CON classes 1, 3 or 5.
struct FighterClasses {
  int str = 0, spd = 0, agl = 0, kp = 0, chn = 0, con = 0;
  bool operator==(const FighterClasses&) const = default;
};

FighterClasses classifyFighter(const Fighter& f);

// The fighter type text ("Balanced", "KP Slugger", ..., "Undefined").
std::string fighterTypeText(const Fighter& f);
