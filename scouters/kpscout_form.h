#pragma once
#include "app/program.h"
#include "ui/form.h"

// The KP Scouter: an opponent's STR and KP from the damage it dealt, with a guessed SPD.
class Tfrmkpscout : public ui::Form {
 public:
  explicit Tfrmkpscout(Program& prog);

  Program& prog;
  // The opponent's column.
  ui::Label lblagg, lblpow, lbltarget, lblend1;
  ui::Edit txtagg, txtpow;
  ui::ComboBox cmbtarget1, cmbend1;
  // Yours.
  ui::Label lblchn, lblagl, lbldef, lblend2;
  ui::Edit txtchn, txtagl, txtdef;
  ui::ComboBox cmbend2;
  // The damage you took and the guess.
  ui::Label lblend, lblstun, lblspd;
  ui::Edit txtend, txtstun, txtspd;
  ui::Bevel Bevel1;
  ui::Label lblstr, lblstr3kp, lblkp;
  ui::Edit txtstr, txtstr3kp, txtkp;

  // The change handler of the eleven inputs.
  void calculate();
};
