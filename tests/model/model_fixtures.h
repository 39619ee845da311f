#pragma once
// Records the tests of several subsystems start from.
#include "model/records.h"

// The main window's start-up fighter: cut "low", build "very heavy".
inline TFighter DefaultFighter() {
  TFighter f;
  f.STR = 14, f.SPD = 12, f.CHN = 10, f.KP = 0, f.AGL = 13, f.CON = 15, f.HGT = 5;
  f.cut = 1, f.build = 3, f.rating = 0, f.status = 0;
  return f;
}

// Tactics as the window reads them: REST is what the three leave of 20.
inline TTactics Tactics(double agg, double pow, double def, int32_t style = fsStraight,
                        int32_t target = tgOpportunity) {
  return {agg, pow, def, 20 - agg - pow - def, style, target};
}
