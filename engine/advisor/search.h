#pragma once
// The tactic advisor's searches: pure arithmetic over the bout model's blocks, no window code.
// The advisor always uses applyStyleEffects, hitChanceStandard and its own fatigue and target
// rules, whatever rules the main window selects.
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

#include "base/extended.h"
#include "engine/bout/records.h"

// The styles that gain the advised fighter most stats (APs) and most agility through their
// style effects alone. Ties keep the lower style number.
struct StyleProbe {
  Style apsStyle = Style::Straight;
  double apsGain = -1.0;
  Style aglStyle = Style::Straight;
  double aglGain = -1.0;
};

// One candidate line rated by a one-round evaluation against the opponent's line.
struct Evaluation {
  double efficiency = 0;  // aX / e_own - aY / e_opp
  long long scoreX = 0, scoreY = 0;
  double kX = 1, kY = 1;                         // stun penalties; 0.75 on the fighter stunned more
  long long powerX = 0, rightsX = 0, jabsX = 0;  // the advised fighter's landed punches
};

// The five results of one run.
struct Advice {
  StyleProbe probe;
  Tactics efficient{0, 0, 0, 0, Style::Straight, Target::Opportunity};
  double efficientBest = -1000.0;
  Tactics winning{-1, -1, -1, 0, Style::Straight, Target::Opportunity};
  double winningBest = -1000.0;
  Tactics ko{-1, -1, -1, 0, Style::Straight, Target::Opportunity};
  double koBest = 0.0;  // the KO line's effective defence
};

StyleProbe probeStyles(const Fighter& advised, const Fighter& opponent, const Tactics& current);

// Rates the advised fighter's line `line` against the opponent's line `opp`; eOwn and eOpp are
// the endurance fractions (percentage / 100).
Evaluation evaluateCandidate(const Fighter& advised, const Fighter& opponent, const Tactics& line,
                             const Tactics& opp, double eOwn, double eOpp);

// The opponent's line of the KO search: 1/1/18, opportunity, in the given style.
Tactics koTestLine(Style style);

// Stun ratio that `line` inflicts in the KO search (damage multiplier 1.1, 2.2 all out; no
// penalty), unrounded.
Ext koStunRatio(const Fighter& advised, const Fighter& opponent, const Tactics& line,
                const Tactics& koLine, double eOwn, double eOpp);

// What one side's run reads, as plain bytes: the page hands it to the advisor's worker, built
// from this same definition.
struct AdviceJob {
  Fighter advised, opponent;
  Tactics current;  // the opponent's line
  double eOwn = 1, eOpp = 1;
};
static_assert(std::is_trivially_copyable_v<AdviceJob>);

// A whole run: the style probe, the main search (3,645 candidates against `current`, the
// opponent's line) and the KO search (1,188 candidates against the 1/1/18 line). Both endurance
// fractions must be positive.
Advice searchTactics(const Fighter& advised, const Fighter& opponent, const Tactics& current,
                     double eOwn, double eOpp);

// "ring (1.00)": a style and its gain.
std::string gainText(Style style, double gain);
// "8H/6/6 (inside)", or "8H!/6/6 (inside)" for the KO line.
std::string lineText(const Tactics& line, bool ko);
// The five result texts, top to bottom: APs, AGL, efficient, winning, KO.
std::array<std::string, 5> adviceTexts(const Advice& advice);
