#pragma once
#include <string>

// What a main-window input must hold for the round to be recalculated.
enum class InputRule {
  WholeNumber,  // the fighter and tactic fields
  Endurance,    // a percentage above 0
};

// Why `text` keeps the round from being recalculated under `rule`, as a tooltip says it;
// empty when the text is usable. Judged exactly as the recalculation reads the field.
std::string unusableReason(const std::string& text, InputRule rule);
