#include "app/main/bout_ledger.h"

#include <utility>

#include "app/main/main_window.h"
#include "base/numbers.h"

namespace {

// Accumulated damage: the exact sum in the hint, the text rounded to a whole number.
void writeDamage(ui::Edit& field, double damage, const std::string& hint) {
  field.setHint(hint);
  field.setText(toText(roundHalfEven(damage)));
}

}  // namespace

BoutLedger::BoutLedger(MainWindow& window, Scorecard& scorecard)
    : window_(window), scorecard_(scorecard) {
  window.apply.onClick = [this] { onApply(); };
  window.back.onClick = [this] { onBack(); };
}

void BoutLedger::reset() {
  roundNumber_ = 1;
  totals_[0] = {};
}

void BoutLedger::showTotals(int k) { scorecard_.showTotals(totals_[k]); }

void BoutLedger::onApply() {
  const int n = roundNumber_;
  if (n > kMaxRounds) return;
  SideControls& a = window_.sideA;
  SideControls& b = window_.sideB;
  // Both endurance texts are converted before anything changes, so a field that holds no
  // number leaves the log, totals, damage and round number as they were.
  const double enduranceBeforeA = parseDouble(a.endurance.text());
  const double enduranceBeforeB = parseDouble(b.endurance.text());

  scorecard_.addLogLine("Round " + toText(n) + ": " + window_.decision.caption());

  const std::array<std::string, 5> pending = scorecard_.pendingTexts();
  const BoutTotals& before = totals_[n - 1];
  BoutTotals& now = totals_[n];
  now.score = before.score + parseInt(pending[0]);
  now.won = before.won + parseInt(pending[1]);
  now.lost = before.lost + parseInt(pending[2]);
  now.myKnockdowns = before.myKnockdowns + parseInt(pending[3]);
  now.hisKnockdowns = before.hisKnockdowns + parseInt(pending[4]);

  scorecard_.showRoundNumber(n + 1);
  showTotals(n);

  const std::string afterHintA = a.afterRound.hint();
  const std::string afterHintB = b.afterRound.hint();
  const double endA = parseDouble(a.afterRound.text());
  const double endB = parseDouble(b.afterRound.text());

  // What B dealt stands in A's End Dam field, and the other way round.
  const double dmgA = Ext(parseDouble(b.enduranceDamage.hint())) + parseDouble(a.damage.hint());
  writeDamage(a.damage, dmgA, fixed(3, 1, dmgA));
  const double dmgB = Ext(parseDouble(a.enduranceDamage.hint())) + parseDouble(b.damage.hint());
  writeDamage(b.damage, dmgB, fixed(3, 1, dmgB));

  enduranceBeforeA_[n] = enduranceBeforeA;
  enduranceBeforeB_[n] = enduranceBeforeB;
  damageAfterA_[n] = parseDouble(a.damage.hint());
  damageAfterB_[n] = parseDouble(b.damage.hint());
  roundNumber_ = n + 1;

  ui::Application& app = window_.app();
  if (window_.actions.amateurRules->checked()) {
    if (dmgA >= 50) app.showMessage("Fighter A has taken 50 damage. Bout ends in TKO.");
    if (dmgB >= 50) app.showMessage("Fighter B has taken 50 damage. Bout ends in TKO.");
  }
  if (endA > 0 && endB > 0) {
    a.endurance.setText(general(endA));
    b.endurance.setText(general(endB));
    a.endurance.setHint(afterHintA);
    b.endurance.setHint(afterHintB);
  } else {
    app.showMessage("Not enough endurance. Bout ends in TKO.");
  }
}

void BoutLedger::onBack() {
  const int n = roundNumber_;
  if (n <= 1) return;
  scorecard_.deleteLogLine(n - 2);
  const int m = n - 1;
  roundNumber_ = m;
  SideControls& a = window_.sideA;
  SideControls& b = window_.sideB;
  a.endurance.setText(fixed(4, 1, enduranceBeforeA_[m]));
  b.endurance.setText(fixed(4, 1, enduranceBeforeB_[m]));
  writeDamage(a.damage, damageAfterA_[m - 1], fixed(4, 1, damageAfterA_[m - 1]));
  writeDamage(b.damage, damageAfterB_[m - 1], fixed(4, 1, damageAfterB_[m - 1]));
  showTotals(m - 1);
  scorecard_.showRoundNumber(m);
}

void BoutLedger::onClear() {
  roundNumber_ = 1;
  scorecard_.clearLog();
  showTotals(0);
  scorecard_.showRoundNumber(roundNumber_);
  SideControls& a = window_.sideA;
  SideControls& b = window_.sideB;
  for (ui::Edit* e : {&a.damage, &b.damage}) {
    e->setHint("0");
    e->setText("0");
  }
  if (classifyNumberText(a.conditioning.text()) == NumberText::Number &&
      classifyNumberText(b.conditioning.text()) == NumberText::Number) {
    a.endurance.setText("100.0");
    b.endurance.setText("100.0");
  }
}

void BoutLedger::restore(std::vector<AppliedRound> rounds) { rounds_ = std::move(rounds); }
