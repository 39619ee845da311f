/*
 * Builds the small stay-on-top window that shows a bout's log and running totals. The constructor
 * places the controls at fixed positions and gives them their starting texts, round 1 and the
 * other totals 0. The window works out no figures: its fields are read-only, and its one button
 * passes the click on to the main form through prog.
 */
#include "app/capture/decision_form.h"

#include "app/main_form.h"

Tfrmdecision::Tfrmdecision(Program& p)
    : ui::Form(p.app, "frmdecision"),
      prog(p),
      memdecision(this, "memdecision", {8, 8, 321, 215}),
      Label16(this, "Label16", {40, 236, 60, 13}, "Score"),
      txtscore(this, "txtscore", {112, 232, 25, 21}, "0"),
      Label14(this, "Label14", {40, 260, 60, 13}, "Roundswon"),
      txtwon(this, "txtwon", {112, 256, 25, 21}, "0"),
      Label15(this, "Label15", {40, 284, 60, 13}, "Roundslost"),
      txtlost(this, "txtlost", {112, 280, 25, 21}, "0"),
      Label18(this, "Label18", {184, 236, 60, 13}, "Round"),
      txtround(this, "txtround", {256, 232, 25, 21}, "1"),
      Label17(this, "Label17", {184, 260, 60, 13}, "Hisstuns"),
      txthis(this, "txthis", {256, 256, 25, 21}, "0"),
      Label13(this, "Label13", {184, 284, 60, 13}, "Mystuns"),
      txtmy(this, "txtmy", {256, 280, 25, 21}, "0"),
      btnclear(this, "btnclear", {128, 312, 75, 25}, "&Clear") {
  setCaption("Decision Capture");
  clientWidth = 339;
  clientHeight = 347;
  left = 27;
  top = 120;
  color = ui::clWhite;
  stayOnTop = true;
  setAlphaBlendValue(120);

  memdecision.readOnly = true;
  memdecision.verticalScrollBar = true;
  memdecision.font.family = "Trebuchet MS";
  memdecision.parentFont = false;
  memdecision.tabOrder = 0;
  btnclear.tabOrder = 1;
  int tab = 2;
  for (ui::Edit* e : {&txtscore, &txtwon, &txtlost, &txtround, &txthis, &txtmy}) {
    e->readOnly = true;
    e->tabOrder = tab++;
  }
  // The round field is left out because no pending amount is kept for it. "0" means that nothing
  // waits to be added before a round is computed.
  for (ui::Edit* e : {&txtscore, &txtwon, &txtlost, &txtmy, &txthis}) e->setHint("0");
  btnclear.onClick = [this] { btnclearClick(); };
}

// frmmain is looked up at the click, so the main form need not exist yet when this window is
// built.
void Tfrmdecision::btnclearClick() { prog.frmmain->btnclearClick(); }
