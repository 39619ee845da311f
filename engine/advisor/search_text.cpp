// The advisor's result texts.
#include "base/numbers.h"
#include "engine/advisor/search.h"

std::string gainText(Style style, double gain) {
  return styleName(style) + " (" + fixed(3, 2, gain) + ")";
}

// The line's own numbers, never the effective ones.
std::string lineText(const Tactics& line, bool ko) {
  // Half-even rounding turns 6.5 into 6 and 7.5 into 8. The KO mark sits between the target and
  // the first slash.
  return toText(roundHalfEven(line.aggression)) + targetShort(line.target) + (ko ? "!/" : "/") +
         toText(roundHalfEven(line.power)) + "/" + toText(roundHalfEven(line.defense)) + " (" +
         styleName(line.style) + ")";
}

// A winning or KO search that found no line leaves its starting value, so that text shows -1 for
// the three numbers.
std::array<std::string, 5> adviceTexts(const Advice& advice) {
  return {gainText(advice.probe.apsStyle, advice.probe.apsGain),
          gainText(advice.probe.aglStyle, advice.probe.aglGain), lineText(advice.efficient, false),
          lineText(advice.winning, false), lineText(advice.ko, true)};
}
