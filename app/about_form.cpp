/*
 * Builds the About dialog entirely in its constructor: a fixed-size window whose one read-only
 * memo holds the title, the version and a short description.
 */
#include "app/about_form.h"

#include "pug_version.h"

Tfrmabout::Tfrmabout(Program& p)
    : ui::Form(p.app, "frmabout"), prog(p), Memo1(this, "Memo1", {8, 8, 304, 144}) {
  setCaption("About");
  // The client area is the memo's 304 by 144 plus a margin of 8 on each side, so the two sizes
  // change together.
  clientWidth = 320;
  clientHeight = 160;
  position = ui::Position::ScreenCenter;
  borderStyle = ui::BorderStyle::Dialog;
  borderIcons = {true, false, false};
  color = ui::clWhite;
  stayOnTop = true;
  Memo1.readOnly = true;
  Memo1.alignment = ui::Align::Center;
  Memo1.font.family = "Trebuchet MS";
  Memo1.font.pointSize = 9;
  Memo1.parentFont = false;
  Memo1.setLines({"", kApplicationTitle, std::string("Version ") + kVersion, "",
                  "Works out a Pugnet round before it is fought:",
                  "fatigue, damage, stun, cuts, punches and the decision.", "",
                  "Original calculator by Varnel.", "For the players of the Pugnet league."});
}
