#pragma once
#include <array>
#include <string>

#include "app/bout_history.h"
#include "app/program.h"
#include "model/bout.h"
#include "model/records.h"
#include "ui/form.h"

// One fighter's controls of the main window; `side` 1 is Fighter A, 2 Fighter B, and every
// control's name ends in that number (txtstr1, cmbcut2). Result fields numbered 1 hold
// Fighter A's figure or what Fighter A does, wherever they stand.
struct FighterControls {
  FighterControls(ui::Form* form, int side);
  int side;
  ui::Edit txtstr, txtspd, txtchn, txtkp, txtagl, txtcon, txthgt;
  ui::ComboBox cmbcut, cmbbuild;
  ui::Edit txtrating, txtstatus, txtagg, txtpow, txtdef;
  ui::ComboBox cmbstyle, cmbtarget;
  ui::Edit txtend;
  ui::CheckBox chkcheat;
  ui::Edit txttotal, txtwgtmax, txtwgtmin, txtwgtnr, txtaploss;
  ui::Edit txtenddam, txtfat, txtaftrnd, txtstundam, txtstunchin, txtcuts, txtdamage, txthitp;
  ui::Label lblpunches;

  // The 12 fighter and tactic edits in the range step's order.
  std::array<ui::Edit*, 12> rangeOrder();
};

class Tfrmmain : public ui::Form {
 public:
  explicit Tfrmmain(Program& prog);

  Program& prog;
  ui::Image Image1;
  FighterControls A;  // fields numbered 1
  FighterControls B;  // fields numbered 2
  ui::Edit txtenddif, txtdiff;
  ui::Button Button1, Button2;
  ui::CheckBox chkweight;
  ui::Label lbldecision;

  ui::MenuItem *Save1, *Load1, *N1, *Save2, *Load2, *N4, *NewFighterArchive1, *LoadFighterArchive1,
      *AddFighterAtoArchive1, *AddFighterBtoArchive1, *N2, *Swapfighters1, *N3, *Analysefighter11,
      *Analysefighter21, *N5, *Transparency1;
  ui::MenuItem *Background1, *Load3, *SetAsDefault1, *RemoveAsDefault1;
  ui::MenuItem* DecisionCapture1;
  ui::MenuItem *Scouters1, *RoundScout1, *Advisor1, *KPScouter1;
  ui::MenuItem *Rules1, *Standard1, *Professional1, *Amateur1, *BareKnuckles1, *EKO1;
  ui::MenuItem* About1;

  BoutHistory history;

  FighterControls& side(int s) { return s == 1 ? A : B; }

  // Set-up up to the list defaults; the command-line load runs later (Program::start).
  void FormCreate();

  // The recalculation driver and the round.
  void updater();
  bool ClampInputField(ui::Edit& field);
  void CalculateRound();
  TRules Rules() const;

  TFighter ReadFighterA() { return ReadFighter(A); }
  TFighter ReadFighterB() { return ReadFighter(B); }
  TTactics ReadTacticsA() { return ReadTactics(A); }
  TTactics ReadTacticsB() { return ReadTactics(B); }
  static TFighter ReadFighter(FighterControls& s);
  static TTactics ReadTactics(FighterControls& s);

  // Round progression.
  void Button1Click();   // Apply
  void Button2Click();   // Back
  void btnclearClick();  // the Decision Capture window's Clear

  // Menu commands.
  void Swapfighters1Click();
  void SwapEditTexts(ui::Edit& a, ui::Edit& b);
  void RulesSelection(ui::MenuItem& item);
  void Transparency1Click();
  void DecisionCapture1Click();
  void RoundScout1Click();
  void Advisor1Click();
  void KPScouter1Click();
  void About1Click();

  // Fighter storage (storage/).
  void Save1Click();
  void Load1Click();
  void Save2Click();
  void Load2Click();
  void NewFighterArchive1Click();
  void LoadFighterArchive1Click();
  void AddFighterAtoArchive1Click();
  void AddFighterBtoArchive1Click();
  void Load3Click();
  void SetAsDefault1Click();
  void RemoveAsDefault1Click();
  // Reads the settings file and loads the default background picture (start-up).
  void LoadDefaultBackground();
  // Shows the built-in picture in Image1.
  void ShowBuiltInBackground();
  // The command-line fighter load (start-up, after every window exists).
  void LoadCommandLineFighter();
  // Puts a fighter into one side's fields, then recalculates.
  void FillFighter(int side, const TFighter& f);

  // Fighter analysis (analysis/).
  void Analysefighter11Click();
  void Analysefighter21Click();

 private:
  void BuildMenu();
  void WriteRoundResults(const TRoundInput& in);
};
