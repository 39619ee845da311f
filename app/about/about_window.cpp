/*
 * Sets up a fixed-size About dialog around one read-only, centred memo, and attaches the field
 * help to it. All the work is done in the constructor.
 */
#include "app/about/about_window.h"

#include "app/common/app_title.h"
#include "app/common/field_help.h"
#include "pug_version.h"

namespace {

// What each field means to a player (What's This and screen readers).
constexpr FieldHelp kFieldHelp[] = {
    // About.
    {"Memo1", "About", "The program's name, version and what it calculates."},
};

}  // namespace

// The memo leaves a margin of 8 on every side: 8 + 304 + 8 = 320 across and 8 + 144 + 8 = 160
// down. Its name matches the Memo1 entry in kFieldHelp.
AboutWindow::AboutWindow(ui::Application& app)
    : ui::Form(app, "frmabout"), text(this, "Memo1", {8, 8, 304, 144}) {
  setCaption("About");
  clientWidth = 320;
  clientHeight = 160;
  position = ui::Position::ScreenCenter;
  borderStyle = ui::BorderStyle::Dialog;
  borderIcons = {true, false, false};
  color = ui::kWhite;
  stayOnTop = true;
  text.readOnly = true;
  text.alignment = ui::Align::Center;
  text.font.family = "Trebuchet MS";
  text.font.pointSize = 9;
  text.parentFont = false;
  text.setLines({"", kApplicationTitle, std::string("Version ") + kVersion, "",
                 "Works out a Pugnet round before it is fought:",
                 "fatigue, damage, stun, cuts, punches and the decision.", "",
                 "Made by Varnel for the players", "of the Pugnet league."});
  applyFieldHelp(*this, kFieldHelp);
}
