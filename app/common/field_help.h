#pragma once
#include <string>
#include <vector>

namespace ui {
class Form;
}

// What each field of each window means to a player: one table for the What's This help and
// for the names and descriptions screen readers use, since most captions are painted into a
// picture or stand apart from their fields.
struct FieldHelpEntry {
  std::string form;     // external form name, "frmmain"
  std::string control;  // external control name, "txtstr1"
  std::string name;     // accessible name, "Fighter A STR"
  std::string description;
};

// Every entry, the fighters' paired fields given once for each side.
const std::vector<FieldHelpEntry>& fieldHelpTable();

// Sets the help of every control of `form` that the table names.
void applyFieldHelp(ui::Form& form);
