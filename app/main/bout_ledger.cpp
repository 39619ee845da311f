#include "app/main/bout_ledger.h"

#include <utility>

#include "app/main/input_marks.h"
#include "app/main/main_window.h"
#include "base/numbers.h"
#include "engine/bout/bout_summary.h"

namespace {

// Accumulated damage: the exact sum in the hint, the text rounded to a whole number.
void writeDamage(ui::Edit& field, double damage, const std::string& hint) {
  field.setHint(hint);
  field.setText(toText(roundHalfEven(damage)));
}

// The points at the end of a punch line ("28 of 54 - ... - 80 points" gives "80").
std::string pointsOf(const std::string& punchLine) {
  const auto dash = punchLine.rfind(" - ");
  const auto end = punchLine.rfind(" points");
  if (dash == std::string::npos || end == std::string::npos || end < dash + 3) return "";
  return punchLine.substr(dash + 3, end - dash - 3);
}

}  // namespace

class BoutLedger::ChangeScope {
 public:
  explicit ChangeScope(BoutLedger& ledger) : ledger_(ledger) { ++ledger_.changeDepth_; }
  ~ChangeScope() {
    if (--ledger_.changeDepth_ == 0 && ledger_.listener_)
      ledger_.listener_->boutChanged(ledger_.rounds_);
  }
  ChangeScope(const ChangeScope&) = delete;
  ChangeScope& operator=(const ChangeScope&) = delete;

 private:
  BoutLedger& ledger_;
};

BoutLedger::BoutLedger(MainWindow& window, Scorecard& scorecard)
    : window_(window), scorecard_(scorecard) {
  window.apply.onClick = [this] { onApply(); };
  window.back.onClick = [this] { onBack(); };
}

void BoutLedger::reset() { rounds_.clear(); }

void BoutLedger::showTotals(const BoutTotals& totals) { scorecard_.showTotals(totals); }

void BoutLedger::onApply() {
  if (roundNumber() > kMaxRounds) return;
  ChangeScope scope(*this);
  apply(Notices::Show);
}

bool BoutLedger::apply(Notices notices) {
  const int n = roundNumber();
  if (n > kMaxRounds) return false;
  SideControls& a = window_.sideA;
  SideControls& b = window_.sideB;
  AppliedRound r;
  r.number = n;
  // Both endurance texts are converted before anything changes, so a field that holds no
  // number leaves the log, totals, damage and round number as they were.
  r.enduranceBeforeA = parseDouble(a.endurance.text());
  r.enduranceBeforeB = parseDouble(b.endurance.text());

  r.decision = window_.decision.caption();
  scorecard_.addLogLine("Round " + toText(n) + ": " + r.decision);

  const std::array<std::string, 5> pending = scorecard_.pendingTexts();
  const BoutTotals before = rounds_.empty() ? BoutTotals{} : rounds_.back().totals;
  BoutTotals& now = r.totals;
  now.score = before.score + parseInt(pending[0]);
  now.won = before.won + parseInt(pending[1]);
  now.lost = before.lost + parseInt(pending[2]);
  now.myKnockdowns = before.myKnockdowns + parseInt(pending[3]);
  now.hisKnockdowns = before.hisKnockdowns + parseInt(pending[4]);

  scorecard_.showRoundNumber(n + 1);
  showTotals(now);

  r.enduranceHintAfterA = a.afterRound.hint();
  r.enduranceHintAfterB = b.afterRound.hint();
  r.enduranceAfterA = parseDouble(a.afterRound.text());
  r.enduranceAfterB = parseDouble(b.afterRound.text());
  r.stunA = a.stunChin.text();
  r.stunB = b.stunChin.text();
  r.pointsA = pointsOf(a.punches.caption());
  r.pointsB = pointsOf(b.punches.caption());

  // What B dealt stands in A's End Dam field, and the other way round.
  r.damageTakenA = parseDouble(b.enduranceDamage.hint());
  r.damageAfterA = damageAfterRound(r.damageTakenA, parseDouble(a.damage.hint()));
  writeDamage(a.damage, r.damageAfterA, fixed(3, 1, r.damageAfterA));
  r.damageTakenB = parseDouble(a.enduranceDamage.hint());
  r.damageAfterB = damageAfterRound(r.damageTakenB, parseDouble(b.damage.hint()));
  writeDamage(b.damage, r.damageAfterB, fixed(3, 1, r.damageAfterB));

  if (window_.rules() == Rules::Amateur) {
    if (r.damageAfterA >= kStoppingDamage) r.notices.push_back(kDamageNoticeA);
    if (r.damageAfterB >= kStoppingDamage) r.notices.push_back(kDamageNoticeB);
  }
  const bool exhausted = !(r.enduranceAfterA > 0 && r.enduranceAfterB > 0);
  if (exhausted) r.notices.push_back(kEnduranceNotice);
  rounds_.push_back(std::move(r));
  const AppliedRound& applied = rounds_.back();

  ui::Application& app = window_.app();
  if (notices == Notices::Show)
    for (const std::string& notice : applied.notices)
      if (notice != kEnduranceNotice) app.showMessage(notice);
  if (!exhausted) {
    a.endurance.setText(general(applied.enduranceAfterA));
    b.endurance.setText(general(applied.enduranceAfterB));
    a.endurance.setHint(applied.enduranceHintAfterA);
    b.endurance.setHint(applied.enduranceHintAfterB);
  } else if (notices == Notices::Show) {
    app.showMessage(kEnduranceNotice);
  }
  return true;
}

void BoutLedger::onBack() {
  const int n = roundNumber();
  if (n <= 1) return;
  ChangeScope scope(*this);
  scorecard_.deleteLogLine(n - 2);
  const int m = n - 1;
  const AppliedRound taken = std::move(rounds_.back());
  rounds_.pop_back();
  const AppliedRound* previous = rounds_.empty() ? nullptr : &rounds_.back();
  const double damageA = previous ? damageHeldAfter(previous->damageAfterA) : 0;
  const double damageB = previous ? damageHeldAfter(previous->damageAfterB) : 0;
  const BoutTotals totals = previous ? previous->totals : BoutTotals{};
  SideControls& a = window_.sideA;
  SideControls& b = window_.sideB;
  a.endurance.setText(fixed(4, 1, taken.enduranceBeforeA));
  b.endurance.setText(fixed(4, 1, taken.enduranceBeforeB));
  writeDamage(a.damage, damageA, fixed(4, 1, damageA));
  writeDamage(b.damage, damageB, fixed(4, 1, damageB));
  showTotals(totals);
  scorecard_.showRoundNumber(m);
}

void BoutLedger::onClear() {
  ChangeScope scope(*this);
  rounds_.clear();
  scorecard_.clearLog();
  showTotals({});
  scorecard_.showRoundNumber(roundNumber());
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

void BoutLedger::onPlayOut() {
  ui::Application& app = window_.app();
  if (!rounds_.empty() && (roundNumber() > kMaxRounds || endsBout(rounds_.back()))) {
    app.showMessage("The bout is over: " + boutSummary(rounds_, window_.rules()) + ".");
    return;
  }
  // Rounds applied from results that no longer follow the inputs would be made-up rounds.
  if (const UnusableInput input = firstUnusableInput(window_); input.field) {
    app.showMessage(describeUnusable(input) + ": the bout cannot be played out.");
    return;
  }
  {
    ChangeScope scope(*this);
    while (apply(Notices::Keep) && !endsBout(rounds_.back())) {
    }
  }
  app.showMessage(boutSummary(rounds_, window_.rules()));
}

void BoutLedger::restore(std::vector<AppliedRound> rounds) {
  ChangeScope scope(*this);
  if (rounds.size() > static_cast<std::size_t>(kMaxRounds)) rounds.resize(kMaxRounds);
  rounds_ = std::move(rounds);
  scorecard_.clearLog();
  for (std::size_t i = 0; i < rounds_.size(); ++i) {
    AppliedRound& r = rounds_[i];
    r.number = static_cast<int>(i) + 1;
    scorecard_.addLogLine("Round " + toText(r.number) + ": " + r.decision);
  }
  scorecard_.showRoundNumber(roundNumber());
  SideControls& a = window_.sideA;
  SideControls& b = window_.sideB;
  if (rounds_.empty()) {
    showTotals({});
    for (ui::Edit* e : {&a.damage, &b.damage}) {
      e->setHint("0");
      e->setText("0");
    }
    return;
  }
  const AppliedRound last = rounds_.back();
  showTotals(last.totals);
  writeDamage(a.damage, last.damageAfterA, fixed(3, 1, last.damageAfterA));
  writeDamage(b.damage, last.damageAfterB, fixed(3, 1, last.damageAfterB));
  if (last.enduranceAfterA > 0 && last.enduranceAfterB > 0) {
    a.endurance.setText(general(last.enduranceAfterA));
    b.endurance.setText(general(last.enduranceAfterB));
    a.endurance.setHint(last.enduranceHintAfterA);
    b.endurance.setHint(last.enduranceHintAfterB);
  } else {
    // An exhausted fighter's round left the fields as they were when it was applied.
    a.endurance.setText(fixed(4, 1, last.enduranceBeforeA));
    b.endurance.setText(fixed(4, 1, last.enduranceBeforeB));
  }
}
