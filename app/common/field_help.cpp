/*
 * Gives a form's controls their help texts from a table, finding each control by its name. A row
 * with "#" in its control name is set twice, once per fighter, and other rows once. A bad row
 * throws when it is reached, so the rows before it are already set by then.
 */
#include "app/common/field_help.h"

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "ui/form.h"

namespace {

std::string expand(std::string text, char mark, const std::string& by) {
  // The search goes on behind the inserted text, so a replacement that contains the mark cannot
  // loop forever.
  for (std::size_t i = text.find(mark); i != std::string::npos; i = text.find(mark, i + by.size()))
    text.replace(i, 1, by);
  return text;
}

}  // namespace

void applyFieldHelp(ui::Form& form, std::span<const FieldHelp> rows) {
  std::set<std::string> named;
  auto set = [&](const std::string& control, std::string name, std::string description) {
    ui::Control* c = form.findControl(control);
    if (!c || !named.insert(control).second)
      throw std::logic_error(form.name() + "." + control +
                             (c ? " has help twice" : " has help but no control"));
    c->help = {std::move(name), std::move(description)};
  };
  for (const FieldHelp& r : rows) {
    const std::string control = r.control;
    if (control.find('#') == std::string::npos) {
      set(control, r.name, r.description);
      continue;
    }
    for (const auto& [number, letter] : {std::pair{"1", "A"}, std::pair{"2", "B"}})
      set(expand(control, '#', number), expand(r.name, '@', letter),
          expand(r.description, '@', letter));
  }
}
