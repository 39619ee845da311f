// The help table against the windows as the program builds them: a field added without help,
// or a row left behind by a renamed field, fails here.
#include "app/common/field_help.h"

#include <set>
#include <utility>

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
    }
  }
}

TEST_F(FieldHelpTest, EveryRowNamesOneControlThatExists) {
  std::set<std::pair<std::string, std::string>> seen;
  for (const FieldHelpEntry& e : fieldHelpTable()) {
    SCOPED_TRACE(e.form + "." + e.control);
    EXPECT_TRUE(seen.insert({e.form, e.control}).second) << "named twice";
    const ui::Form* form = prog->app.findForm(e.form);
    ASSERT_NE(form, nullptr);
    const ui::Control* c = form->findControl(e.control);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->help.name, e.name);
    // Side markers are all replaced.
    EXPECT_EQ(e.name.find_first_of("#@"), std::string::npos);
    EXPECT_EQ(e.description.find_first_of("#@"), std::string::npos);
  }
}

TEST_F(FieldHelpTest, PairedFieldsNameTheirOwnFighter) {
  EXPECT_EQ(m->sideA.endurance.help.name, "Fighter A current endurance");
  EXPECT_EQ(m->sideB.endurance.help.name, "Fighter B current endurance");
  EXPECT_EQ(m->sideB.enduranceDamage.help.description.rfind("Endurance damage Fighter B's", 0), 0u);
  EXPECT_EQ(prog->app.findForm("frmround")->findControl("txtpl2")->help.name,
            "Fighter B punches landed");
}

}  // namespace
