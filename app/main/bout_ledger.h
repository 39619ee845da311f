#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/bout/applied_round.h"

class MainWindow;
class Recalculation;

// The bout's scorecard as the ledger sees it: a log line per round, the totals and the round
// number.
class Scorecard {
 public:
  virtual ~Scorecard() = default;
  virtual void addLogLine(const std::string& line) = 0;
  virtual void deleteLogLine(int index) = 0;
  virtual void clearLog() = 0;
  virtual void showTotals(const BoutTotals& totals) = 0;
  virtual void showRoundNumber(int round) = 0;
};

// Who is told after every change of the applied rounds: Apply, Back, Clear, a restored bout
// and a bout played out (once, at its end).
class BoutListener {
 public:
  virtual ~BoutListener() = default;
  virtual void boutChanged(const std::vector<AppliedRound>& rounds) = 0;
};

// The bout stepped round by round: Apply, Back and Clear. rounds()[k - 1] is round k; the
// start (round 0) has no totals and no damage.
//
// Apply takes the round the last recalculation left (Recalculation::lastRound), not a new
// calculation, and the damage the ledger holds; the fields only show them.
class BoutLedger {
 public:
  static constexpr int kMaxRounds = 25;

  // Connects Apply and Back of the window.
  BoutLedger(MainWindow& window, const Recalculation& recalculation, Scorecard& scorecard);

  void onApply();
  void onBack();
  // The scorecard's Clear: back to round 1, damage 0 and, when both CON texts are
  // usable, fresh endurance.
  void onClear();
  // Back to round 1 without touching any field (program start).
  void reset();

  // Applies rounds with the tactics as they stand, as repeated Apply would, until a round
  // ends the bout (a knockout or a stoppage notice) or round 25; then one message sums the
  // bout up instead of the notices. A bout already over, or an input the round cannot use
  // (the results are stale), applies nothing and says why.
  void onPlayOut();

  // The next round to apply, 1..26.
  int roundNumber() const { return static_cast<int>(rounds_.size()) + 1; }

  // The applied rounds, round 1 first.
  const std::vector<AppliedRound>& rounds() const { return rounds_; }
  // Replaces the bout by these rounds (at most 25), as a bout plan holds them: the log,
  // totals, round number, damage fields and endurance fields stand as after the last of them
  // was applied, and no notice is shown.
  void restore(std::vector<AppliedRound> rounds);
  // What side 1's or 2's damage field holds.
  const HeldDamage& heldDamage(int side) const { return held_[side == 1 ? 0 : 1]; }
  // Shows a restored damage field's texts as a bout plan keeps them; the value stays the one
  // its rounds leave (the plan was checked to agree).
  void showHeldDamage(int side, const std::string& text, const std::string& hint);

  void setListener(BoutListener* listener) { listener_ = listener; }

 private:
  enum class Notices { Show, Keep };
  // One Apply; false when the bout is full.
  bool apply(Notices notices);
  void showTotals(const BoutTotals& totals);
  // Sets what a damage field holds and shows it.
  void holdDamage(int side, const HeldDamage& damage);
  // Tells the listener once the outermost change is over, also when it was abandoned.
  class ChangeScope;

  MainWindow& window_;
  const Recalculation& recalculation_;
  Scorecard& scorecard_;
  BoutListener* listener_ = nullptr;
  int changeDepth_ = 0;
  std::vector<AppliedRound> rounds_;
  std::array<HeldDamage, 2> held_;
};
