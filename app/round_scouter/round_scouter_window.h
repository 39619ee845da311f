#pragma once
#include <array>
#include <string>

#include "engine/scout/round_scout.h"
#include "ui/form.h"

// One fighter's half of the Round Scouter; every control's name ends in the side's number.
struct ScoutSideControls {
  ScoutSideControls(ui::Form* form, int side);
  int side;
  ui::Label heading;
  ui::Label styleLabel;
  ui::ComboBox style;
  ui::Label landedLabel, thrownLabel, powerPunchesLabel, jabsLabel;
  ui::Edit landed, thrown, powerPunches, jabs;
  ui::Label defenseLabel, heightLabel, agilityLabel;
  ui::Edit defense, height, agility;
  ui::Label enduranceLabel;
  ui::ComboBox endurance;
  ui::Label targetLabel;
  ui::ComboBox target;
  ui::Label aggressionLabel, powerLabel, speedLabel;
  ui::Edit aggression, power, speed;

  RoundScoutSide inputs() const;
};

// What Get Stats copies from the main window: a side's texts as its fields hold them.
class ScoutedFields {
 public:
  struct Texts {
    std::string height, agility, chin, rating;
  };
  virtual ~ScoutedFields() = default;
  virtual Texts texts(int side) = 0;
};

// The Round Scouter: an opponent's tactics, SPD, STR and KP from one round of a fight report.
class RoundScouterWindow : public ui::Form {
 public:
  RoundScouterWindow(ui::Application& app, ScoutedFields& source);

  ScoutSideControls sideA;  // fields numbered 1
  ScoutSideControls sideB;  // fields numbered 2
  ui::Label ratingSumLabel;
  ui::Edit ratingSum;
  ui::Button getStats;
  ui::Label enduranceDamageLabel, stunDamageLabel, chinLabel;
  ui::Edit enduranceDamage, stunDamage, chin;
  ui::Label strengthLabel, strengthPlus3KpLabel, knockoutPowerLabel;
  ui::Edit strength, strengthPlus3Kp, knockoutPower;
  std::array<ui::Label, 10> instructions;

  // The change handler of every input, AGG, POW and SPD: the range gate, then the calculation.
  void onInputChanged(ui::Control& sender);
  // The window's range rule; false when the text is no usable number.
  bool clampField(ui::Edit& field);
  // Get Stats: copies heights, agilities, your chin and the rating sum from the main window.
  void onGetStats();

 private:
  void calculate();
  // Set while the calculation writes its results: those writes do not run the gate again,
  // which for a zero estimate or an "ERR" speed would never end.
  bool writingResults_ = false;
  ScoutedFields& source_;
};
