#pragma once
// Records the tests of several subsystems start from.
#include "engine/bout/records.h"

// The main window's start-up fighter: cut "low", build "very heavy".
inline Fighter defaultFighter() {
  Fighter f;
  f.strength = 14, f.speed = 12, f.chin = 10, f.knockoutPower = 0, f.agility = 13,
  f.conditioning = 15, f.height = 5;
  f.cut = 1, f.build = 3, f.rating = 0, f.status = 0;
  return f;
}

// tactics as the window reads them: REST is what the three leave of 20.
inline Tactics tactics(double agg, double pow, double def, Style style = Style::Straight,
                       Target target = Target::Opportunity) {
  return {agg, pow, def, 20 - agg - pow - def, style, target};
}
