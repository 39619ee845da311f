#pragma once
#include <array>
#include <string>

#include "engine/bout/records.h"
#include "ui/form.h"

// What the advisor reads from the main window: a side's record and tactics as the fields
// hold them, and its endurance text. Side 1 is Fighter A, 2 Fighter B.
class AdvisorInputs {
 public:
  virtual ~AdvisorInputs() = default;
  virtual Fighter fighter(int side) = 0;
  virtual Tactics tactics(int side) = 0;
  virtual std::string enduranceText(int side) = 0;
};

// Tactic Advisor: five suggestions per fighter against the other fighter's current tactics.
class AdvisorWindow : public ui::Form {
 public:
  static constexpr int kRows = 6;     // the last row is never computed: caption hidden
  static constexpr int kResults = 5;  // rows with a result

  struct Row {
    ui::Label caption;
    ui::Label result;
  };
  struct Block {
    ui::Label heading;  // "Fighter A" / "Fighter B"
    std::array<Row, kRows> rows;
  };

  AdvisorWindow(ui::Application& app, AdvisorInputs& inputs);

  // The block of side 1 (Fighter A, on top) or 2.
  Block& block(int side) { return blocks_[side == 1 ? 0 : 1]; }

  // One side's run: side 1 advises Fighter A against B's tactics, 2 Fighter B against A's.
  // Its only effects are its side's five results, or the message for a bad side value.
  void run(const Fighter& advised, const Fighter& opponent, int side);
  // Scouters > Advisor: shows the window and runs both sides on the fighters as the fields
  // hold them.
  void showAndRun();

 private:
  AdvisorInputs& inputs_;
  std::array<Block, 2> blocks_;
};
