/*
 * Turns each input change of the main window into a new round on screen. A change handler marks
 * unusable texts, brings the numeric fields into range and calls recalculate(), which reads both
 * sides, shows their profiles and hands a complete RoundInput to writeRound(). That computes the
 * round, writes its texts and informs the listeners. Commands may also call recalculate()
 * directly, which skips the marking and the range step. Texts set here can fire handlers of their
 * own, so the order of writes matters throughout.
 */
#include "app/main/recalculation.h"

#include "app/main/input_marks.h"
#include "app/main/main_window.h"
#include "base/numbers.h"

// The handlers capture this object, so it must stay alive for as long as the window can fire them.
Recalculation::Recalculation(MainWindow& window)
    : window_(window), lastRound_(MainWindow::roundAtStart()) {
  for (SideControls* s : {&window.sideA, &window.sideB}) {
    for (ui::Edit* e : s->rangeOrder()) e->onChange = [this] { onInputChanged(); };
    s->endurance.onChange = [this] { onInputChanged(); };
    for (ui::ComboBox* c : {&s->cut, &s->build, &s->style, &s->target})
      c->onChange = [this] { onInputChanged(); };
    s->cheat.onClick = [this] { onInputChanged(); };
  }
  window.weightAdvantage.onClick = [this] { onInputChanged(); };
}

// Heights are held to -2..25, knockout power and status to 0 or more, and the other fields to at
// least 1, so height "30" becomes "25" and strength "0" becomes "1". Ratings need a readable
// number but have no limits here. A corrected field still returns true.
bool Recalculation::clampField(ui::Edit& field) {
  if (classifyNumberText(field.text()) != NumberText::Number) return false;
  const int32_t v = parseInt(field.text());
  const SideControls& a = window_.sideA;
  const SideControls& b = window_.sideB;
  if (&field == &a.height || &field == &b.height) {
    if (v < -2)
      field.setText("-2");
    else if (v > 25)
      field.setText("25");
  } else if (&field == &a.knockoutPower || &field == &b.knockoutPower || &field == &a.status ||
             &field == &b.status) {
    if (v < 0) field.setText("0");
  } else if (&field != &a.rating && &field != &b.rating) {
    if (v <= 0) field.setText("1");
  }
  return true;
}

void Recalculation::onInputChanged() {
  // Returns before the marking too, so marks and the stale state also wait until the hold ends.
  if (held_ > 0) return;
  // First: a text that is no whole number throws from the range step below.
  markUnusableInputs();
  // A correction runs a complete nested pass, including its own recalculation. The outer loop then
  // goes on with fields that are already in range and recalculates once more.
  for (SideControls* s : {&window_.sideA, &window_.sideB})
    for (ui::Edit* e : s->rangeOrder())
      if (!clampField(*e)) return;
  recalculate();
}

void Recalculation::markUnusableInputs() {
  bool stale = false;
  auto mark = [&stale](ui::Edit& field, InputRule rule) {
    field.setUnusable(unusableReason(field.text(), rule));
    // Accumulates over both sides, so a usable field marked later cannot clear what an earlier one
    // set.
    stale = stale || !field.unusable().empty();
  };
  for (SideControls* s : {&window_.sideA, &window_.sideB}) {
    for (ui::Edit* e : s->rangeOrder()) mark(*e, InputRule::WholeNumber);
    mark(s->endurance, InputRule::Endurance);
  }
  window_.setStale(stale);
}

void Recalculation::recalculate() {
  MainWindow& w = window_;
  const Rules rules = w.rules();
  const bool professional = rules == Rules::Professional;
  const bool eko = rules == Rules::EKO;
  SideControls& a = w.sideA;
  SideControls& b = w.sideB;

  RoundInput in;
  in.fighterA = a.readFighter();
  in.tacticsA = a.readTactics();
  // A's profile is on screen before B's fields are read, and both profiles are shown before the
  // endurance checks. Stopping at those checks therefore leaves new profile figures beside the
  // previous round.
  const ProfileTexts profileA = buildProfileTexts(in.fighterA, professional);
  a.statTotal.setText(profileA.total);
  a.apLoss.setText(profileA.apLoss);
  apLoss_[0] = profileA.apLossPoints;
  in.fighterB = b.readFighter();
  in.tacticsB = b.readTactics();
  const ProfileTexts profileB = buildProfileTexts(in.fighterB, professional);
  b.statTotal.setText(profileB.total);
  b.apLoss.setText(profileB.apLoss);
  apLoss_[1] = profileB.apLossPoints;
  for (auto [s, p] : {std::pair{&a, &profileA}, std::pair{&b, &profileB}}) {
    s->weightMax.setText(p->weightMax);
    s->weightMin.setText(p->weightMin);
    s->weightListed.setText(p->weightListed);
  }

  // parseDouble needs this check first. A's hint is refreshed before B's text is tested, so it
  // changes even when B's endurance stops the round.
  if (classifyNumberText(a.endurance.text()) != NumberText::Number) return;
  in.endurancePctA = parseDouble(a.endurance.text());
  a.endurance.setHint(enduranceHintText(in.fighterA, in.endurancePctA, eko));
  if (classifyNumberText(b.endurance.text()) != NumberText::Number) return;
  in.endurancePctB = parseDouble(b.endurance.text());
  b.endurance.setHint(enduranceHintText(in.fighterB, in.endurancePctB, eko));

  // The round divides by both endurance fractions: an exhausted fighter stops the
  // calculation as an unusable text does, with every result kept.
  if (!(in.endurancePctA > 0) || !(in.endurancePctB > 0)) return;

  in.rules = rules;
  in.cheatA = a.cheat.checked();
  in.cheatB = b.cheat.checked();
  in.weightCheck = w.weightAdvantage.checked();
  writeRound(in);
}

void Recalculation::writeRound(const RoundInput& in) {
  MainWindow& w = window_;
  // Round, decision and texts are complete before the first control changes, so a failure in
  // computing them leaves the shown results untouched.
  const RoundResult r = computeRound(in);
  const Decision d = decideRound(r, in.rules);
  const RoundTexts t = buildRoundTexts(in, r, d);
  const std::pair<SideControls*, const SideTexts*> sides[] = {{&w.sideA, &t.A}, {&w.sideB, &t.B}};

  // Each result text is written for both sides before the next: a text change runs its
  // handler at once, so the order is part of the behaviour.
  for (auto [s, x] : sides) {
    s->strength.setHint(x->strHint);
    s->speed.setHint(x->spdHint);
    s->agility.setHint(x->aglHint);
    s->chin.setHint(x->chnHint);
  }
  for (auto [s, x] : sides) {
    s->aggression.setHint(x->aggHint);
    s->power.setHint(x->powHint);
  }
  for (auto [s, x] : sides) s->fatigue.setText(x->fatigue);
  for (auto [s, x] : sides) s->enduranceDamage.setText(x->endDam);
  for (auto [s, x] : sides) s->enduranceDamage.setHint(x->endDamHint);
  for (auto [s, x] : sides) {
    s->afterRound.setHint(x->afterRoundHint);
    s->afterRound.setText(x->afterRound);
  }
  for (auto [s, x] : sides) s->stunDamage.setText(x->stunDam);
  for (auto [s, x] : sides) s->stunChin.setText(x->stunChin);
  for (auto [s, x] : sides) s->stunChin.setHint(x->stunChinHint);
  w.enduranceDifference.setFontColor(t.endDifColor);
  w.enduranceDifference.setText(t.endDif);
  w.advantageGain.setFontColor(t.diffColor);
  w.advantageGain.setText(t.diff);
  for (auto [s, x] : sides) s->cuts.setText(x->cuts);
  for (auto [s, x] : sides) s->cuts.setHint(x->cutsHint);
  for (auto [s, x] : sides) s->punches.setCaption(x->punches);
  for (auto [s, x] : sides) s->hitPercent.setText(x->hitPct);
  w.decision.setCaption(t.decision);
  // Must precede the listeners: the pending totals listener reads lastRound() instead of its
  // arguments and would otherwise show the previous round's additions.
  lastRound_ = roundShown(t, d);

  for (RoundListener* l : listeners_) l->roundCalculated(r, t);
}
