#pragma once
#include <array>
#include <vector>

#include "engine/bout/applied_round.h"
#include "engine/bout/display.h"
#include "engine/bout/round.h"

class MainWindow;
namespace ui {
class Edit;
}

// Who is told after each recalculation, with the round and its texts.
class RoundListener {
 public:
  virtual ~RoundListener() = default;
  virtual void roundCalculated(const RoundResult& result, const RoundTexts& texts) = 0;
};

// What an edit of the main window sets off: the range step over the 24 fighter and tactic
// fields, then the round from the fields as they stand, its texts written into the window
// and the listeners told in the order they were added.
class Recalculation {
 public:
  // Connects the change handlers of every input of the window.
  explicit Recalculation(MainWindow& window);

  void addListener(RoundListener& listener) { listeners_.push_back(&listener); }

  // While a Hold lives, input changes set off nothing: a command that sets many fields at
  // once holds the recalculation and runs onInputChanged once they are all set.
  class Hold {
   public:
    explicit Hold(Recalculation& r) : recalculation_(r) { ++recalculation_.held_; }
    ~Hold() { --recalculation_.held_; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    Recalculation& recalculation_;
  };

  // The change handler: corrects out-of-range values (each correction runs this again,
  // nested), stops silently at a text that is no number, else recalculates.
  void onInputChanged();
  // Reads both fighters and their tactics, shows the profile figures and, when both
  // endurance texts are usable and above zero, the round.
  void recalculate();
  // Marks every input whose text keeps the round from being recalculated, and the window
  // stale while any is marked. Texts, hints and colours stay as they are.
  void markUnusableInputs();

  // The round the last completed recalculation showed (before the first: the window's
  // defaults). A recalculation that stops early leaves it, as it leaves the fields.
  const RoundShown& lastRound() const { return lastRound_; }
  // The AP loss side 1 or 2 showed last (0 at start).
  int apLoss(int side) const { return apLoss_[side == 1 ? 0 : 1]; }

 private:
  // The range step for one field; false when its text is no number.
  bool clampField(ui::Edit& field);
  void writeRound(const RoundInput& in);

  MainWindow& window_;
  std::vector<RoundListener*> listeners_;
  RoundShown lastRound_;
  std::array<int, 2> apLoss_{};
  int held_ = 0;  // live Holds
};
