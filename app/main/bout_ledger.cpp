/*
 * Keeps the bout as a list of applied rounds and derives the rest from it: the next round number
 * is the list's size plus one, and the current totals and damage come from the last entry.
 * Applying works out a round from the last recalculation, appends it and shows its results; going
 * back drops the last entry and shows what the one before it left. Clearing, restoring and playing
 * out change the same list. These changes run inside a scope object that tells the listener once,
 * when the outermost one ends.
 */
#include "app/main/bout_ledger.h"

#include <utility>

#include "app/main/input_marks.h"
#include "app/main/main_window.h"
#include "app/main/recalculation.h"
#include "base/numbers.h"
#include "engine/bout/bout_summary.h"

// The depth counter lets scopes nest, and only the one that brings it back to 0 calls the
// listener. The call sits in the destructor, so an early return or an exception still reports, and
// it sees the rounds as they are at that moment.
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

// Both handlers capture this, so the ledger must stay at its address and outlive any click on the
// two buttons.
BoutLedger::BoutLedger(MainWindow& window, const Recalculation& recalculation, Scorecard& scorecard)
    : window_(window), recalculation_(recalculation), scorecard_(scorecard) {
  window.apply.onClick = [this] { onApply(); };
  window.back.onClick = [this] { onBack(); };
}

// Opens no change scope, so the listener is not told, and the held damage keeps its value.
void BoutLedger::reset() { rounds_.clear(); }

void BoutLedger::showTotals(const BoutTotals& totals) { scorecard_.showTotals(totals); }

void BoutLedger::holdDamage(int side, const HeldDamage& damage) {
  // Side 1 is stored at index 0; any other side number goes to index 1.
  held_[side == 1 ? 0 : 1] = damage;
  ui::Edit& field = window_.side(side).damage;
  field.setHint(damage.hint);
  field.setText(damage.text);
}

void BoutLedger::showHeldDamage(int side, const std::string& text, const std::string& hint) {
  holdDamage(side, {heldDamage(side).value, text, hint});
}

void BoutLedger::onApply() {
  // Tested before the scope opens, so a click on a full bout does not tell the listener of a
  // change.
  if (roundNumber() > kMaxRounds) return;
  ChangeScope scope(*this);
  apply(Notices::Show);
}

bool BoutLedger::apply(Notices notices) {
  const int n = roundNumber();
  if (n > kMaxRounds) return false;
  SideControls& a = window_.sideA;
  SideControls& b = window_.sideB;
  // The whole round is worked out before anything changes, so an endurance text that holds
  // no number leaves the log, totals, damage and round number as they were.
  BoutBefore bout;
  bout.number = n;
  bout.enduranceA = parseDouble(a.endurance.text());
  bout.enduranceB = parseDouble(b.endurance.text());
  // In round 1 there is no earlier round, so the totals keep their default start.
  if (!rounds_.empty()) bout.totals = rounds_.back().totals;
  bout.heldDamageA = held_[0].value;
  bout.heldDamageB = held_[1].value;
  AppliedRound r = applyRound(recalculation_.lastRound(), bout, window_.rules());
  const HeldDamage damageA = heldDamageAfter(r.damageAfterA);
  const HeldDamage damageB = heldDamageAfter(r.damageAfterB);

  scorecard_.addLogLine("Round " + toText(n) + ": " + r.decision);
  scorecard_.showRoundNumber(n + 1);
  showTotals(r.totals);
  holdDamage(1, damageA);
  holdDamage(2, damageB);
  // The round is moved into the list, so r must not be read after this; applied stands in for it
  // below.
  rounds_.push_back(std::move(r));
  const AppliedRound& applied = rounds_.back();

  ui::Application& app = window_.app();
  if (notices == Notices::Show)
    for (const std::string& notice : applied.notices)
      if (notice != kEnduranceNotice) app.showMessage(notice);
  // Both must be above 0: with A at 0 and B at 40, neither field changes. The endurance notice is
  // skipped in the loop above because it is shown here, after the others.
  if (applied.enduranceAfterA > 0 && applied.enduranceAfterB > 0) {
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
  // Log lines count from 0: with three rounds applied n is 4, and index 2 is round 3's line.
  scorecard_.deleteLogLine(n - 2);
  const int m = n - 1;
  const AppliedRound taken = std::move(rounds_.back());
  rounds_.pop_back();
  // Taken after the pop, so it points at the round before the one taken back, or is null when that
  // was round 1.
  const AppliedRound* previous = rounds_.empty() ? nullptr : &rounds_.back();
  auto heldBefore = [previous](double AppliedRound::*after) {
    return heldDamageBefore(previous ? damageHeldAfter(previous->*after) : 0);
  };
  const HeldDamage damageA = heldBefore(&AppliedRound::damageAfterA);
  const HeldDamage damageB = heldBefore(&AppliedRound::damageAfterB);
  const BoutTotals totals = previous ? previous->totals : BoutTotals{};
  window_.sideA.endurance.setText(fixed(4, 1, taken.enduranceBeforeA));
  window_.sideB.endurance.setText(fixed(4, 1, taken.enduranceBeforeB));
  holdDamage(1, damageA);
  holdDamage(2, damageB);
  showTotals(totals);
  scorecard_.showRoundNumber(m);
}

void BoutLedger::onClear() {
  ChangeScope scope(*this);
  rounds_.clear();
  scorecard_.clearLog();
  showTotals({});
  scorecard_.showRoundNumber(roundNumber());
  holdDamage(1, {});
  holdDamage(2, {});
  SideControls& a = window_.sideA;
  SideControls& b = window_.sideB;
  if (classifyNumberText(a.conditioning.text()) == NumberText::Number &&
      classifyNumberText(b.conditioning.text()) == NumberText::Number) {
    a.endurance.setText("100.0");
    b.endurance.setText("100.0");
  }
}

void BoutLedger::onPlayOut() {
  ui::Application& app = window_.app();
  // The empty test comes first because back() needs at least one round.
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
    // The inner block closes the scope before the summary appears, so the listener hears of the
    // whole run first.
    ChangeScope scope(*this);
    // A true result means a round was just added, so back() is valid. Starting at round 24, the
    // loop applies 24 and 25 at most; the next call finds number 26 and returns false.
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
    // Numbers follow the position in the list, whatever the given rounds carried, so round k stays
    // at index k - 1.
    r.number = static_cast<int>(i) + 1;
    scorecard_.addLogLine("Round " + toText(r.number) + ": " + r.decision);
  }
  scorecard_.showRoundNumber(roundNumber());
  SideControls& a = window_.sideA;
  SideControls& b = window_.sideB;
  // An empty bout returns here with the endurance fields untouched.
  if (rounds_.empty()) {
    showTotals({});
    holdDamage(1, {});
    holdDamage(2, {});
    return;
  }
  const AppliedRound last = rounds_.back();
  showTotals(last.totals);
  holdDamage(1, heldDamageAfter(last.damageAfterA));
  holdDamage(2, heldDamageAfter(last.damageAfterB));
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
