// What the driver reports when a script asks for something a user could not do, and what it
// lets a script do that a window would not.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "cli/driver.h"
#include "support/test_folder.h"
#include "ui/headless/headless_platform.h"

namespace {

struct Driven {
  TestFolder dir;
  ui::HeadlessPlatform platform;
  std::ostringstream out;
  std::unique_ptr<Program> program;
  std::unique_ptr<ScriptDriver> driver;
  Driven() {
    platform.folder = dir.path();
    program = std::make_unique<Program>(platform, std::vector<std::string>{});
    program->start();
    driver = std::make_unique<ScriptDriver>(*program, platform, out);
  }
  // The error that ends the script, empty when every line ran.
  std::string run(const std::vector<std::string>& lines) {
    try {
      for (const std::string& line : lines) driver->runLine(line);
    } catch (const ScriptDriver::ScriptError& e) {
      return e.message;
    }
    return "";
  }
};

TEST(DriverErrors, EachRefusalHasItsOwnText) {
  struct Case {
    std::vector<std::string> lines;
    const char* error;
  };
  const Case cases[] = {
      {{"type frmmain.Button1 5"}, "frmmain.Button1 is not an edit"},
      {{"type frmmain.txttotal1 5"}, "frmmain.txttotal1 cannot be typed into"},
      {{"type frmmain.txtstr1"}, "'type' takes 2 argument(s)"},
      {{"choose frmmain.txtstr1 0"}, "frmmain.txtstr1 is not a list"},
      {{"choose frmmain.cmbstyle2 99"}, "no item 99 in frmmain.cmbstyle2"},
      {{"choose frmmain.cmbstyle2 -1"}, "no item -1 in frmmain.cmbstyle2"},
      {{"choose frmmain.cmbstyle2 x"}, "bad index 'x'"},
      {{"click frmmain.txtstr1"}, "frmmain.txtstr1 cannot be clicked"},
      {{"click frmmain.nothing"}, "unknown control 'frmmain.nothing'"},
      {{"menu N2"}, "unknown menu item 'N2'"},
      {{"menu Nothing1"}, "unknown menu item 'Nothing1'"},
      {{"menu File1"}, "File1 is a menu, not a command"},
      {{"menu RecentFiles1"}, "menu item RecentFiles1 is disabled"},
      // Hidden as well as disabled: the driver reaches hidden items, so it is the disabling.
      {{"menu AddFighterAtoArchive1"}, "menu item AddFighterAtoArchive1 is disabled"},
      {{"drop frmabout a.ftr 1 1"}, "frmabout takes no dropped files"},
      {{"drop frmmain a.ftr 5000 1"}, "position 5000 1 is outside frmmain"},
      {{"drop frmmain a.ftr x 1"}, "bad position 'x 1'"},
      {{"drop frmnone a.ftr 1 1"}, "unknown form 'frmnone'"},
      {{"close frmnone"}, "unknown form 'frmnone'"},
      {{"bogus"}, "unknown command 'bogus'"},
      // A hidden item's command runs for a script (the archive's dialog, cancelled here).
      {{"menu NewFighterArchive1", "messages"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front());
    Driven d;
    EXPECT_EQ(d.run(c.lines), c.error);
  }
}

// Typing judges the kind first; choosing judges first whether the control can be used.
TEST(DriverErrors, AHiddenLabelIsNoEditButCannotBeChosenIn) {
  Driven d;
  ui::Control* hidden = nullptr;
  for (ui::Form* f : d.program->app.forms())
    for (ui::Control* c : f->controls())
      if (!hidden && c->kind() == ui::Kind::Label && !c->visible()) hidden = c;
  ASSERT_NE(hidden, nullptr);
  const std::string path = hidden->form().name() + "." + hidden->name();
  EXPECT_EQ(d.run({"type " + path + " 1"}), path + " is not an edit");
  EXPECT_EQ(d.run({"choose " + path + " 0"}), path + " cannot be chosen in");
  EXPECT_EQ(d.run({"click " + path}), path + " cannot be clicked");
}

}  // namespace
