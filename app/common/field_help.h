#pragma once
#include <span>

namespace ui {
class Form;
}

// What a field means to a player: its name for screen readers and its What's This text. Each
// window declares its fields' rows beside its controls, since most captions are painted into a
// picture or stand apart from their fields. A row given once for both fighters has "#" in the
// control name for the side's number and "@" in its texts for the side's letter ("txtstr#",
// "Fighter @ STR": txtstr1 "Fighter A STR" and txtstr2 "Fighter B STR").
struct FieldHelp {
  const char* control;  // external control name
  const char* name;     // accessible name
  const char* description;
};

// Sets the help of the form's controls from its rows. A row that names no control of the form,
// or a control named before, is a fault of the window: throws std::logic_error.
void applyFieldHelp(ui::Form& form, std::span<const FieldHelp> rows);
