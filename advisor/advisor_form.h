#pragma once
#include <array>
#include <string>

#include "app/program.h"
#include "model/records.h"
#include "ui/form.h"

// Tactic Advisor: five suggestions per fighter against the other fighter's current tactics.
class Tfrmadvisor : public ui::Form {
 public:
  explicit Tfrmadvisor(Program& prog);
  Program& prog;

  // Fighter A's block.
  ui::Label Label1;
  ui::Label Label2, lbl1;
  ui::Label Label3, lbl2;
  ui::Label Label4, lbl3;
  ui::Label Label5, lbl4;
  ui::Label Label7, lbl6;
  ui::Label Label6, lbl5;  // a line never computed: its caption stays hidden, lbl5 empty
  // Fighter B's block.
  ui::Label Label8;
  ui::Label Label9, lbla;
  ui::Label Label10, lblb;
  ui::Label Label11, lblc;
  ui::Label Label12, lbld;
  ui::Label Label14, lblf;
  ui::Label Label13, lble;  // never computed, like Fighter A's

  // One side's run: side 1 advises Fighter A against B's tactics, 2 Fighter B against A's.
  // Its only effects are its side's five labels, or the message for a bad side value.
  void RunTacticAdvisor(const TFighter& advised, const TFighter& opponent, int side);
  // Scouters > Advisor (Advisor1Click): shows the window and runs both sides on the fighters
  // as the fields hold them.
  void ShowAndRun();

 private:
  // The five result labels of a side, top to bottom.
  std::array<ui::Label*, 5> results(int side);
};
