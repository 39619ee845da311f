/*
 * Builds the scorecard window and writes a bout's figures into it. The owner hands in totals,
 * round number and pending amounts; the two buttons only call onClear and onShowBout, so the
 * window itself changes no figures. Running totals become the texts of five fields and pending
 * amounts become the hints of the same five.
 */
#include "app/decision_capture/decision_capture_window.h"

#include "app/common/field_help.h"
#include "base/numbers.h"

namespace {

// What each field means to a player (What's This and screen readers).
constexpr FieldHelp kFieldHelp[] = {
    // Decision Capture: the bout so far.
    {"memdecision", "Bout log", "One line for each round applied: its decision and knockdowns."},
    {"txtscore", "Running score",
     "The bout's margin on the judges' cards so far, positive in Fighter A's favour: each "
     "round adds its margin, 1 for 10-9, 2 for 10-8, 3 for 10-7 (1 for 1-0 under Bare "
     "Knuckles). Under Amateur rules it adds the round's difference in punch points."},
    {"txtwon", "Rounds won",
     "Fighter A's rounds-won count: a round won 10-9 (1-0 under Bare Knuckles, on punch points "
     "under Amateur) adds 1, one won 10-8 adds 2 and one won 10-7 adds 3, so the count can "
     "exceed the rounds fought. A round won only on power punching or accuracy adds nothing."},
    {"txtlost", "Rounds lost",
     "Fighter A's rounds-lost count, counted as rounds won are: 1 for a round lost 10-9, 2 for "
     "10-8, 3 for 10-7, nothing for one lost only on power punching or accuracy."},
    {"txtround", "Round", "The number of the round to be applied next."},
    {"txthis", "His stuns", "Knockdowns Fighter B has suffered so far."},
    {"txtmy", "My stuns", "Knockdowns Fighter A has suffered so far."},
    {"btnclear", "Clear",
     "Starts a new bout: clears the log, the score and both fighters' accumulated damage."},
    {"btnbout", "Bout", "Opens the Bout window: the applied rounds as a table and a chart."},
};

}  // namespace

// The quoted control names are what kFieldHelp refers to, not the member names. Changing one here
// without its row makes applyFieldHelp throw, and the window cannot be built.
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
  // Tab order is log 0, Clear 1, the six fields 2 to 7, and then Bout 8 from the same counter.
  int tab = 2;
  for (ui::Edit* e : {&score, &won, &lost, &round, &hisKnockdowns, &myKnockdowns}) {
    e->readOnly = true;
    e->tabOrder = tab++;
  }
  // Gives the five hints a text from a default BoutTotals, before any round has been calculated.
  showPending({});
  bout.tabOrder = tab++;
  // onClear is looked up at the click, so the owner can set it after construction. The test
  // matters because calling an empty std::function throws.
  clear.onClick = [this] {
    if (onClear) onClear();
  };
  bout.onClick = [this] {
    if (onShowBout) onShowBout();
  };
  applyFieldHelp(*this, kFieldHelp);
}

// This order must match totalTexts, since the two arrays are paired by index alone. Here my
// knockdowns come before his, the reverse of the tab order; a change in only one array would put
// figures in the wrong fields without any error.
std::array<ui::Edit*, 5> DecisionCaptureWindow::totalFields() {
  return {&score, &won, &lost, &myKnockdowns, &hisKnockdowns};
}

std::array<std::string, 5> DecisionCaptureWindow::totalTexts(const BoutTotals& t) {
  return {toText(t.score), toText(t.won), toText(t.lost), toText(t.myKnockdowns),
          toText(t.hisKnockdowns)};
}

// Overwrites the five texts and leaves the hints alone. With 1 for myKnockdowns and 2 for
// hisKnockdowns, index 3 writes to txtmy and index 4 to txthis.
void DecisionCaptureWindow::showTotals(const BoutTotals& totals) {
  const std::array<std::string, 5> texts = totalTexts(totals);
  const std::array<ui::Edit*, 5> fields = totalFields();
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->setText(texts[i]);
}

void DecisionCaptureWindow::showRoundNumber(int number) { round.setText(toText(number)); }

// Replaces the old hints instead of adding to them, so calculating the same round again does not
// pile up amounts. The visible totals stay as they are.
void DecisionCaptureWindow::showPending(const BoutTotals& adds) {
  const std::array<std::string, 5> texts = totalTexts(adds);
  const std::array<ui::Edit*, 5> fields = totalFields();
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->setHint(texts[i]);
}
