#pragma once
#include <string>

class MainWindow;
namespace ui {
class Edit;
}

// What a main-window input must hold for the round to be recalculated.
enum class InputRule {
  WholeNumber,  // the fighter and tactic fields
  Endurance,    // a percentage above 0
};

// Why a text cannot be used, if it cannot.
enum class Unusable {
  No,
  Empty,
  NotWhole,      // a fighter or tactic field that holds no whole number
  NotNumber,     // an endurance that holds no number
  NotAboveZero,  // an endurance of 0 % or less: a number, but no round
};

// Judged exactly as the recalculation reads the field.
Unusable classifyInput(const std::string& text, InputRule rule);

// Why `text` keeps the round from being recalculated under `rule`, as a tooltip says it;
// empty when the text is usable.
std::string unusableReason(const std::string& text, InputRule rule);

// The first main-window input, in the keyboard order, that makes the window stale, with why;
// a field whose text is no number at all when `numbersOnly` (an endurance of 0 is then
// usable). Null when there is none.
struct UnusableInput {
  const ui::Edit* field = nullptr;
  Unusable why = Unusable::No;
};
UnusableInput firstUnusableInput(MainWindow& window, bool numbersOnly = false);

// "Fighter A's STR is not a whole number", from the field's help name.
std::string describeUnusable(const UnusableInput& input);
