#pragma once
#include <array>

#include "app/program.h"
#include "scouters/roundscout_calc.h"
#include "ui/form.h"

// One fighter's half of the Round Scouter; every control's name ends in the side's number.
struct RoundScoutControls {
  RoundScoutControls(ui::Form* form, int side);
  int side;
  ui::Label lblfighter;
  ui::Label lblstyle;
  ui::ComboBox cmbstyle;
  ui::Label lblpl, lblpt, lblpp, lblj;
  ui::Edit txtpl, txtpt, txtpp, txtj;
  ui::Label lbldef, lblhgt, lblagl;
  ui::Edit txtdef, txthgt, txtagl;
  ui::Label lblend;
  ui::ComboBox cmbend;
  ui::Label lbltarget;
  ui::ComboBox cmbtarget;
  ui::Label lblagg, lblpow, lblspd;
  ui::Edit txtagg, txtpow, txtspd;

  scout::RoundScoutSide inputs() const;
};

// The Round Scouter: an opponent's tactics, SPD, STR and KP from one round of a fight report.
class Tfrmround : public ui::Form {
 public:
  explicit Tfrmround(Program& prog);

  Program& prog;
  RoundScoutControls A;  // fields numbered 1
  RoundScoutControls B;  // fields numbered 2
  ui::Label lblsum;
  ui::Edit txtsum;
  ui::Button Button1;
  ui::Label lblenddam, lblstundam, lblchn;
  ui::Edit txtenddam1, txtstundam1, txtchn1;
  ui::Label lblstr, lblstrkp, lblkp;
  ui::Edit txtstr2, txtstrkp2, txtkp2;
  std::array<ui::Label, 10> instructions;

  // The change handler of every input, AGG, POW and SPD: the range gate, then the calculation.
  void scout(ui::Control& sender);
  // The window's range rule; false when the text is no usable number.
  bool ClampScoutField(ui::Edit& field);
  // Get Stats: copies heights, agilities, your chin and the rating sum from the main window.
  void Button1Click();

 private:
  void Calculate();
  // Set while the calculation writes its results: those writes do not run the gate again,
  // which for a zero estimate or an "ERR" speed would never end.
  bool writingResults_ = false;
};
