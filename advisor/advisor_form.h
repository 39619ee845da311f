#pragma once
#include "app/program.h"
#include "model/records.h"
#include "ui/form.h"

// Tactic Advisor: five suggestions per fighter.
class Tfrmadvisor : public ui::Form {
 public:
  explicit Tfrmadvisor(Program& prog);
  Program& prog;
  // One side's run: side 1 advises Fighter A, 2 Fighter B.
  void RunTacticAdvisor(const TFighter& advised, const TFighter& opponent, int side);
  // Scouters > Advisor: shows the window and runs both sides on the fighters as entered.
  void ShowAndRun();
};
