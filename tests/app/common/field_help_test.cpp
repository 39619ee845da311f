// Each window's help rows against its controls: a field added without help fails here, and a row
// left behind by a renamed field stops the window from being built.
#include "app/common/field_help.h"

#include <stdexcept>

#include "app/program_fixture.h"

namespace {

using FieldHelpTest = ProgramTest;

// Captions, pictures and rules explain themselves or are no fields.
bool needsHelp(const ui::Control& c) {
  return c.kind() != ui::Kind::Label && c.kind() != ui::Kind::Image && c.kind() != ui::Kind::Bevel;
}

TEST_F(FieldHelpTest, EveryFieldAndButtonOfEveryWindowHasItsHelp) {
  for (const ui::Form* form : prog->app.forms()) {
    for (const ui::Control* c : form->controls()) {
      if (!needsHelp(*c)) continue;
      SCOPED_TRACE(form->name() + "." + c->name());
      EXPECT_FALSE(c->help.name.empty());
      EXPECT_FALSE(c->help.description.empty());
      // Side markers are all replaced.
      EXPECT_EQ(c->help.name.find_first_of("#@"), std::string::npos);
      EXPECT_EQ(c->help.description.find_first_of("#@"), std::string::npos);
    }
  }
}

TEST_F(FieldHelpTest, PairedFieldsNameTheirOwnFighter) {
  EXPECT_EQ(m->sideA.endurance.help.name, "Fighter A current endurance");
  EXPECT_EQ(m->sideB.endurance.help.name, "Fighter B current endurance");
  EXPECT_EQ(m->sideB.enduranceDamage.help.description.rfind("Endurance damage Fighter B's", 0), 0u);
  EXPECT_EQ(prog->app.findForm("frmround")->findControl("txtpl2")->help.name,
            "Fighter B punches landed");
}

TEST_F(FieldHelpTest, ARowWithoutItsControlOrTwiceIsRefused) {
  ui::Form& form = *m;
  const FieldHelp stale[] = {{"txtgone#", "Fighter @ gone", "A field that was renamed."}};
  EXPECT_THROW(applyFieldHelp(form, stale), std::logic_error);
  const FieldHelp twice[] = {{"txtstr1", "A", "a"}, {"txtstr#", "Fighter @ STR", "again"}};
  EXPECT_THROW(applyFieldHelp(form, twice), std::logic_error);
}

}  // namespace
