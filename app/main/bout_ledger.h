#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/bout/applied_round.h"

class MainWindow;
namespace ui {
class Edit;
}

// The bout's scorecard as the ledger sees it: a log line per round, the totals, the round
// number, and what the round calculated last would add to the totals.
class Scorecard {
 public:
  virtual ~Scorecard() = default;
  virtual void addLogLine(const std::string& line) = 0;
  virtual void deleteLogLine(int index) = 0;
  virtual void clearLog() = 0;
  virtual void showTotals(const BoutTotals& totals) = 0;
  virtual void showRoundNumber(int round) = 0;
  // The texts the last recalculation left for the totals (whole numbers).
  virtual std::array<std::string, 5> pendingTexts() = 0;
};

// The bout stepped round by round: Apply, Back and Clear. Entry k of each history belongs
// to round k; entry 0 is the start.
//
// Apply takes the round from what the last recalculation left in the fields, not from a
// new calculation: the texts of txtaftrnd, the exact damages in the hints of txtenddam
// and txtdamage, and the totals the scorecard holds pending. Those values are re-read
// here, in this one place, from where the recalculation wrote them.
class BoutLedger {
 public:
  static constexpr int kMaxRounds = 25;

  // Connects Apply and Back of the window.
  BoutLedger(MainWindow& window, Scorecard& scorecard);

  void onApply();
  void onBack();
  // The scorecard's Clear: back to round 1, damage 0 and, when both CON texts are
  // usable, fresh endurance.
  void onClear();
  // Back to round 1 without touching any field (program start).
  void reset();

  int roundNumber() const { return roundNumber_; }  // the next round to apply, 1..26

  // The applied rounds, round 1 first.
  const std::vector<AppliedRound>& rounds() const { return rounds_; }
  // Replaces the bout by these rounds, as a bout plan holds them: the log, totals, round
  // number and damage fields follow, and no notice is shown.
  void restore(std::vector<AppliedRound> rounds);

 private:
  void showTotals(int k);

  MainWindow& window_;
  Scorecard& scorecard_;
  int roundNumber_ = 1;
  std::vector<AppliedRound> rounds_;
  std::array<double, kMaxRounds + 1> enduranceBeforeA_{}, enduranceBeforeB_{};
  std::array<double, kMaxRounds + 1> damageAfterA_{}, damageAfterB_{};
  std::array<BoutTotals, kMaxRounds + 1> totals_{};
};
