#include "app/main/input_marks.h"

#include <cstdint>

#include "base/numbers.h"

std::string unusableReason(const std::string& text, InputRule rule) {
  const NumberText kind = classifyNumberText(text);
  if (rule == InputRule::WholeNumber) {
    int32_t value = 0;
    if (kind == NumberText::Number && tryParseInt(text, value)) return {};
    if (kind == NumberText::Empty)
      return "Empty: the round is not recalculated until this field holds a whole number.";
    return "Not a whole number: the round is not recalculated until this field holds one.";
  }
  double pct = 0;
  if (kind == NumberText::Number && tryParseDouble(text, pct)) {
    if (pct > 0) return {};
    return "Not above 0: the round is not recalculated until this field holds an endurance "
           "above 0 %.";
  }
  if (kind == NumberText::Empty)
    return "Empty: the round is not recalculated until this field holds a percentage, such as "
           "100 or 87.5.";
  return "Not a number: the round is not recalculated until this field holds a percentage, "
         "such as 100 or 87.5.";
}
