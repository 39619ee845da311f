#pragma once
#include "app/program.h"
#include "ui/form.h"

// The bout's scorecard: the log of applied rounds and the running totals. The hints of the
// five total fields hold, out of sight, what the round computed last would add to them.
class Tfrmdecision : public ui::Form {
 public:
  explicit Tfrmdecision(Program& prog);
  Program& prog;
  ui::Memo memdecision;
  ui::Label Label16;
  ui::Edit txtscore;
  ui::Label Label14;
  ui::Edit txtwon;
  ui::Label Label15;
  ui::Edit txtlost;
  ui::Label Label18;
  ui::Edit txtround;
  ui::Label Label17;
  ui::Edit txthis;
  ui::Label Label13;
  ui::Edit txtmy;
  ui::Button btnclear;

  void btnclearClick();
};
