#include "app/decision_capture/decision_capture_window.h"

DecisionCaptureWindow::DecisionCaptureWindow(ui::Application& app)
    : ui::Form(app, "frmdecision"),
      log(this, "memdecision", {8, 8, 321, 215}),
      scoreLabel(this, "Label16", {40, 236, 60, 13}, "Score"),
      score(this, "txtscore", {112, 232, 25, 21}, "0"),
      wonLabel(this, "Label14", {40, 260, 60, 13}, "Roundswon"),
      won(this, "txtwon", {112, 256, 25, 21}, "0"),
      lostLabel(this, "Label15", {40, 284, 60, 13}, "Roundslost"),
      lost(this, "txtlost", {112, 280, 25, 21}, "0"),
      roundLabel(this, "Label18", {184, 236, 60, 13}, "Round"),
      round(this, "txtround", {256, 232, 25, 21}, "1"),
      hisKnockdownsLabel(this, "Label17", {184, 260, 60, 13}, "Hisstuns"),
      hisKnockdowns(this, "txthis", {256, 256, 25, 21}, "0"),
      myKnockdownsLabel(this, "Label13", {184, 284, 60, 13}, "Mystuns"),
      myKnockdowns(this, "txtmy", {256, 280, 25, 21}, "0"),
      clear(this, "btnclear", {128, 312, 75, 25}, "&Clear"),
      bout(this, "btnbout", {254, 312, 75, 25}, "B&out") {
  setCaption("Decision Capture");
  clientWidth = 339;
  clientHeight = 347;
  left = 27;
  top = 120;
  color = ui::kWhite;
  stayOnTop = true;
  setAlphaBlendValue(120);

  log.readOnly = true;
  log.verticalScrollBar = true;
  log.font.family = "Trebuchet MS";
  log.parentFont = false;
  log.tabOrder = 0;
  clear.tabOrder = 1;
  int tab = 2;
  for (ui::Edit* e : {&score, &won, &lost, &round, &hisKnockdowns, &myKnockdowns}) {
    e->readOnly = true;
    e->tabOrder = tab++;
  }
  for (ui::Edit* e : {&score, &won, &lost, &myKnockdowns, &hisKnockdowns}) e->setHint("0");
  bout.tabOrder = tab++;
  clear.onClick = [this] {
    if (onClear) onClear();
  };
  bout.onClick = [this] {
    if (onShowBout) onShowBout();
  };
}
