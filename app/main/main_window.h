#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/bout/applied_round.h"
#include "engine/bout/records.h"
#include "ui/form.h"

// One fighter's controls of the main window; side 1 is Fighter A, 2 Fighter B, and every
// control's external name ends in that number (txtstr1, cmbcut2). Result fields of side 1
// hold Fighter A's figure or what Fighter A does, wherever they stand.
struct SideControls {
  SideControls(ui::Form *form, int side);
  int side;
  ui::Edit strength, speed, chin, knockoutPower, agility, conditioning, height;
  ui::ComboBox cut, build;
  ui::Edit rating, status, aggression, power, defense;
  ui::ComboBox style, target;
  ui::Edit endurance;
  ui::CheckBox cheat;
  ui::Edit statTotal, weightMax, weightMin, weightListed, apLoss;
  ui::Edit enduranceDamage, fatigue, afterRound, stunDamage, stunChin, cuts, damage, hitPercent;
  ui::Label punches;

  // The 12 fighter and tactic edits in the order the range step visits them.
  std::array<ui::Edit *, 12> rangeOrder();
  // The record and the tactics as the fields hold them; a field that is no whole number
  // throws ConvertError.
  Fighter readFighter() const;
  Tactics readTactics() const;
};

// Side A's controls end left of this client x, side B's begin right of it; the results
// columns beyond count as side B's half too.
inline constexpr int kSideBoundary = 220;

// The main window: both fighters' fields, the round's results and the menu. What happens on
// an edit lives in Recalculation, the bout in BoutLedger, the menu commands beside them.
class MainWindow : public ui::Form {
 public:
  explicit MainWindow(ui::Application &app);

  ui::Image background;
  SideControls sideA;  // fields numbered 1
  SideControls sideB;  // fields numbered 2
  ui::Edit enduranceDifference, advantageGain;
  ui::Button apply, back;
  ui::CheckBox weightAdvantage;
  ui::Label decision;

  // The menu items by role; the program connects them to their commands.
  struct Actions {
    ui::MenuItem *saveFighterA, *loadFighterA, *saveFighterB, *loadFighterB;
    ui::MenuItem *saveBout, *openBout, *shareBout, *openBoutLink;
    ui::MenuItem *newArchive, *loadArchive, *addFighterAToArchive, *addFighterBToArchive;
    ui::MenuItem *swapFighters, *analyseFighterA, *analyseFighterB, *transparency;
    ui::MenuItem *loadBackground, *setDefaultBackground, *removeDefaultBackground, *showCaptions;
    ui::MenuItem *decisionCapture, *bout, *playOutBout;
    ui::MenuItem *roundScouter, *advisor, *kpScouter;
    ui::MenuItem *standardRules, *professionalRules, *amateurRules, *bareKnucklesRules, *ekoRules;
    ui::MenuItem *about;
    ui::MenuItem *recentFiles;  // a submenu: one item per entry
  } actions{};

  // Fills File > Recent Files with one item per caption (Recent1, Recent2...); an empty list
  // disables it. A click calls onRecentFile with the entry's index, from 0.
  void showRecentFiles(const std::vector<std::string> &captions);
  std::function<void(std::size_t index)> onRecentFile;

  SideControls &side(int s) { return s == 1 ? sideA : sideB; }
  const SideControls &side(int s) const { return s == 1 ? sideA : sideB; }
  // The rules in force: the one way to read them (whose menu item is checked) and to set
  // them (checks that item alone, no event).
  Rules rules() const;
  void setRules(Rules rules);
  static constexpr std::array<Rules, 5> kAllRules{Rules::Standard, Rules::Professional,
                                                  Rules::Amateur, Rules::BareKnuckles, Rules::EKO};
  // The Rules menu's item for these rules.
  ui::MenuItem *rulesItem(Rules rules) const;
  // The round the result fields show at start, before any recalculation.
  static RoundShown roundAtStart();
  // Selects the list defaults (no events).
  void selectListDefaults();

 private:
  void buildMenu();
};
