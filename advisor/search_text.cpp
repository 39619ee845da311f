// The advisor's result texts.
#include "advisor/search.h"
#include "model/numbers.h"

std::string GainText(int32_t style, double gain) {
  return StyleName(style) + " (" + fixed(3, 2, gain) + ")";
}

// The line's own numbers, never the effective ones.
std::string LineText(const TTactics& line, bool ko) {
  // A line with AGG 5, POW 8 and DEF 7 starts with 5 and the target's short form, then reads /8/7,
  // or !/8/7 for a knockout line, and ends with the style in brackets.
  return IntToStr(Round(line.AGG)) + TargetShort(line.target) + (ko ? "!/" : "/") +
         IntToStr(Round(line.POW)) + "/" + IntToStr(Round(line.DEF)) + " (" +
         StyleName(line.style) + ")";
}

std::array<std::string, 5> AdviceTexts(const TAdvice& advice) {
  // Tfrmadvisor::results lists its labels in this same order.
  return {GainText(advice.probe.apsStyle, advice.probe.apsGain),
          GainText(advice.probe.aglStyle, advice.probe.aglGain), LineText(advice.efficient, false),
          LineText(advice.winning, false), LineText(advice.ko, true)};
}
