#pragma once
#include "ui/form.h"

// The KP Scouter: an opponent's STR and KP from the damage it dealt, with a guessed SPD.
class KpScouterWindow : public ui::Form {
 public:
  explicit KpScouterWindow(ui::Application& app);

  // The opponent's column.
  ui::Label aggressionLabel, powerLabel, targetLabel, opponentEnduranceLabel;
  ui::Edit aggression, power;
  ui::ComboBox target, opponentEndurance;
  // Yours.
  ui::Label chinLabel, agilityLabel, defenseLabel, ownEnduranceLabel;
  ui::Edit chin, agility, defense;
  ui::ComboBox ownEndurance;
  // The damage you took and the guess.
  ui::Label enduranceDamageLabel, stunDamageLabel, speedLabel;
  ui::Edit enduranceDamage, stunDamage, speed;
  ui::Bevel divider;
  ui::Label strengthLabel, strengthPlus3KpLabel, knockoutPowerLabel;
  ui::Edit strength, strengthPlus3Kp, knockoutPower;

  // The change handler of the eleven inputs.
  void onInputChanged();
};
