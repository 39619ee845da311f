/*
 * Decides whether an input's text can be used in a round and puts the reason into words. One
 * classification serves both the explanation for a single field and the search through both
 * fighters' fields, so the two agree on what is unusable. The search yields a field and a reason,
 * which a further function turns into the start of a message.
 */
#include "app/main/input_marks.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/main/main_window.h"
#include "base/numbers.h"

// Emptiness is settled before the rule matters. Under WholeNumber any other failure is NotWhole,
// even for plain letters; NotNumber and NotAboveZero arise only for endurance, where "0" parses
// but is refused.
Unusable classifyInput(const std::string& text, InputRule rule) {
  const NumberText kind = classifyNumberText(text);
  if (kind == NumberText::Empty) return Unusable::Empty;
  if (rule == InputRule::WholeNumber) {
    int32_t value = 0;
    return kind == NumberText::Number && tryParseInt(text, value) ? Unusable::No
                                                                  : Unusable::NotWhole;
  }
  double pct = 0;
  if (kind != NumberText::Number || !tryParseDouble(text, pct)) return Unusable::NotNumber;
  return pct > 0 ? Unusable::No : Unusable::NotAboveZero;
}

// An empty result means the text is usable.
std::string unusableReason(const std::string& text, InputRule rule) {
  switch (classifyInput(text, rule)) {
    case Unusable::No:
      return {};
    case Unusable::Empty:
      return rule == InputRule::WholeNumber
                 ? "Empty: the round is not recalculated until this field holds a whole number."
                 : "Empty: the round is not recalculated until this field holds a percentage, "
                   "such as 100 or 87.5.";
    case Unusable::NotWhole:
      return "Not a whole number: the round is not recalculated until this field holds one.";
    case Unusable::NotNumber:
      return "Not a number: the round is not recalculated until this field holds a percentage, "
             "such as 100 or 87.5.";
    case Unusable::NotAboveZero:
      return "Not above 0: the round is not recalculated until this field holds an endurance "
             "above 0 %.";
  }
  return {};
}

// The field returned points into the window, so it must not outlive it; a null field means nothing
// was found.
UnusableInput firstUnusableInput(MainWindow& window, bool numbersOnly) {
  std::vector<std::pair<const ui::Edit*, InputRule>> inputs;
  for (SideControls* s : {&window.sideA, &window.sideB}) {
    for (const ui::Edit* e : s->rangeOrder()) inputs.emplace_back(e, InputRule::WholeNumber);
    inputs.emplace_back(&s->endurance, InputRule::Endurance);
  }
  // Tab order decides which field is named when several are unusable: the first one the user
  // reaches with the Tab key.
  std::sort(inputs.begin(), inputs.end(),
            [](const auto& x, const auto& y) { return x.first->tabOrder < y.first->tabOrder; });
  for (auto [field, rule] : inputs) {
    const Unusable why = classifyInput(field->text(), rule);
    // With numbersOnly an endurance of 0 passes, since it is still a number; empty and unreadable
    // texts are reported either way.
    if (why == Unusable::No || (numbersOnly && why == Unusable::NotAboveZero)) continue;
    return {field, why};
  }
  return {};
}

std::string describeUnusable(const UnusableInput& input) {
  if (!input.field) return {};
  // "Fighter A STR" reads "Fighter A's STR".
  std::string name = input.field->help.name.empty() ? input.field->name() : input.field->help.name;
  // The prefix is 10 characters long, so the insertion at index 9 lands before its trailing space.
  // A name without either prefix stays as it is.
  for (const char* fighter : {"Fighter A ", "Fighter B "}) {
    const std::string prefix = fighter;
    if (name.rfind(prefix, 0) == 0) name.insert(prefix.size() - 1, "'s");
  }
  switch (input.why) {
    case Unusable::Empty:
      return name + " is empty";
    case Unusable::NotWhole:
      return name + " is not a whole number";
    case Unusable::NotNumber:
      return name + " is not a number";
    case Unusable::NotAboveZero:
      return name + " is not above 0";
    case Unusable::No:
      break;
  }
  return {};
}
