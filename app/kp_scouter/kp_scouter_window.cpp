/*
 * Estimates an opponent's strength and knockout power from figures the user types in from a fight
 * report. The constructor lays out the inputs and results and connects every input to
 * onInputChanged. That method collects all the inputs anew, passes them to scoutKp and writes the
 * three results, so no state is kept outside the controls.
 */
#include "app/kp_scouter/kp_scouter_window.h"

#include <string>
#include <vector>

#include "app/common/field_help.h"
#include "engine/scout/kp_scout.h"
#include "engine/scout/scout_tables.h"

namespace {

// A caption is 13 high and a field 21, so moving the caption down by (21 - 13) / 2 = 4 centres it
// beside a field given the same y.
ui::Rect captionAt(int x, int y, int w) { return {x, y + 4, w, 13}; }
ui::Rect field(int x, int y, int w = 40) { return {x, y, w, 21}; }

// Left edges of the left, right and middle columns. The widest left field starts at 8 + 64 = 72
// and is 130 wide, so it ends at 202, short of the right column at 216.
constexpr int kLeft = 8, kRight = 216, kMiddle = 112;
constexpr int kRow = 16, kStep = 24;
// First rows of the two lower blocks. The damage block has fields at 128, 152 and 176, the last
// ending at 197, above the divider at 212. The results stand at 228, 252 and 276 and end at 297,
// inside the client height of 316. Another row in either block means moving what lies below it.
constexpr int kDamageRow = 128, kResultRow = 228;

}  // namespace

namespace {

// What each field means to a player (What's This and screen readers).
constexpr FieldHelp kFieldHelp[] = {
    // KP Scouter: the opponent's power from the damage you took.
    {"txtagg", "Their AGG", "The opponent's aggression; decimals allowed."},
    {"txtpow", "Their POW", "The opponent's power; decimals allowed."},
    {"cmbtarget1", "Their target", "Where the opponent aims: opportunity, head, body or cuts."},
    {"cmbend1", "Their endurance",
     "How tired the report says the opponent looks, from 100% (round 1) down to 10%."},
    {"txtchn", "Your CHN", "Your fighter's chin; decimals allowed."},
    {"txtagl", "Your AGL", "Your fighter's agility; decimals allowed."},
    {"txtdef", "Your DEF", "Your fighter's defence in the round."},
    {"cmbend2", "Your endurance",
     "How tired the report says your fighter looks, from 100% (round 1) down to 10%."},
    {"txtend", "Endurance damage taken",
     "Endurance damage your fighter took in the round, from the report."},
    {"txtstun", "Stun damage taken",
     "Stun damage your fighter took in the round, from the report."},
    {"txtspd", "SPD guess", "Your guess of the opponent's speed."},
    {"txtstr", "Scouted STR", "The opponent's strength worked out from the damage."},
    {"txtstr3kp", "Scouted STR plus 3 KP",
     "The opponent's strength plus three times knockout power, worked out from the stun."},
    {"txtkp", "Derived KP", "The opponent's knockout power: the two figures above taken together."},
};

}  // namespace

// The three results start as fixed texts and are not calculated here. They agree with each other,
// 22.0 + 3 * 2.0 = 28.0, and stay until an input changes, so a new default for an input calls for
// new result texts as well.
KpScouterWindow::KpScouterWindow(ui::Application& app)
    : ui::Form(app, "frmkpscout"),
      aggressionLabel(this, "lblagg", captionAt(kLeft, kRow, 72), "Their AGG"),
      powerLabel(this, "lblpow", captionAt(kLeft, kRow + kStep, 72), "Their POW"),
      targetLabel(this, "lbltarget", captionAt(kLeft, kRow + 2 * kStep, 60), "Target"),
      opponentEnduranceLabel(this, "lblend1", captionAt(kLeft, kRow + 3 * kStep, 60), "Endurance"),
      aggression(this, "txtagg", field(kLeft + 80, kRow), "4.0"),
      power(this, "txtpow", field(kLeft + 80, kRow + kStep), "8.0"),
      target(this, "cmbtarget1", field(kLeft + 64, kRow + 2 * kStep, 100), kScoutTargetNames),
      opponentEndurance(this, "cmbend1", field(kLeft + 64, kRow + 3 * kStep, 130),
                        kEnduranceDescriptors),
      chinLabel(this, "lblchn", captionAt(kRight, kRow, 72), "Your CHN"),
      agilityLabel(this, "lblagl", captionAt(kRight, kRow + kStep, 72), "Your AGL"),
      defenseLabel(this, "lbldef", captionAt(kRight, kRow + 2 * kStep, 72), "Your DEF"),
      ownEnduranceLabel(this, "lblend2", captionAt(kRight, kRow + 3 * kStep, 60), "Endurance"),
      chin(this, "txtchn", field(kRight + 80, kRow), "10.0"),
      agility(this, "txtagl", field(kRight + 80, kRow + kStep), "15.0"),
      defense(this, "txtdef", field(kRight + 80, kRow + 2 * kStep), "8"),
      ownEndurance(this, "cmbend2", field(kRight + 64, kRow + 3 * kStep, 130),
                   kEnduranceDescriptors),
      enduranceDamageLabel(this, "lblend", captionAt(kMiddle, kDamageRow, 100), "Endurance Dam"),
      stunDamageLabel(this, "lblstun", captionAt(kMiddle, kDamageRow + kStep, 100), "Stun Dam"),
      speedLabel(this, "lblspd", captionAt(kMiddle, kDamageRow + 2 * kStep, 100), "SPD Guess"),
      enduranceDamage(this, "txtend", field(kMiddle + 112, kDamageRow, 48), "11.4"),
      stunDamage(this, "txtstun", field(kMiddle + 112, kDamageRow + kStep, 48), "14.5"),
      speed(this, "txtspd", field(kMiddle + 112, kDamageRow + 2 * kStep, 48), "15.0"),
      divider(this, "Bevel1", {kLeft, 212, 410, 2}),
      strengthLabel(this, "lblstr", captionAt(kMiddle, kResultRow, 104), "Scouted STR"),
      strengthPlus3KpLabel(this, "lblstr3kp", captionAt(kMiddle, kResultRow + kStep, 104),
                           "Scouted STR+3KP"),
      knockoutPowerLabel(this, "lblkp", captionAt(kMiddle, kResultRow + 2 * kStep, 104),
                         "Derived KP"),
      strength(this, "txtstr", field(kMiddle + 112, kResultRow, 48), "22.0"),
      strengthPlus3Kp(this, "txtstr3kp", field(kMiddle + 112, kResultRow + kStep, 48), "28.0"),
      knockoutPower(this, "txtkp", field(kMiddle + 112, kResultRow + 2 * kStep, 48), "2.0") {
  setCaption("KP Scouter");
  clientWidth = 426;
  clientHeight = 316;
  left = 260;
  top = 180;
  color = ui::kWhite;
  borderIcons = {true, true, false};
  stayOnTop = true;
  // Sets only the degree of blending; nothing in this constructor switches blending on.
  setAlphaBlendValue(120);

  for (ui::Label* l :
       {&aggressionLabel, &powerLabel, &targetLabel, &opponentEnduranceLabel, &chinLabel,
        &agilityLabel, &defenseLabel, &ownEnduranceLabel, &enduranceDamageLabel, &stunDamageLabel,
        &speedLabel, &strengthLabel, &strengthPlus3KpLabel, &knockoutPowerLabel}) {
    l->font.bold = true;
    l->font.italic = true;
    l->parentFont = false;
  }
  // Four characters are enough for a figure such as "15.0". The two damage fields are not limited
  // here.
  for (ui::Edit* e : {&aggression, &power, &chin, &agility, &defense, &speed}) e->maxLength = 4;

  // Tab order goes down the left column, down the right one and then through the damage block,
  // from 0 for aggression to 10 for speed. A new input belongs in this list and also in one of the
  // onChange loops below.
  ui::Control* order[] = {&aggression, &power,   &target,       &opponentEndurance, &chin,
                          &agility,    &defense, &ownEndurance, &enduranceDamage,   &stunDamage,
                          &speed};
  int tab = 0;
  for (ui::Control* c : order) c->tabOrder = tab++;
  // The results are written by the program only, so they get no place in the tab sequence. They
  // get no onChange either, so writing them does not start another calculation.
  for (ui::Edit* e : {&strength, &strengthPlus3Kp, &knockoutPower}) {
    e->readOnly = true;
    e->tabOrder = -1;
  }

  for (ui::ComboBox* c : {&target, &opponentEndurance, &ownEndurance}) {
    // The first entry is selected before the handler is attached, so setting the default cannot
    // run a calculation on a half-prepared window.
    c->setItemIndex(0);
    c->onChange = [this] { onInputChanged(); };
  }
  for (ui::Edit* e :
       {&aggression, &power, &chin, &agility, &defense, &enduranceDamage, &stunDamage, &speed})
    e->onChange = [this] { onInputChanged(); };
  // Every row must name a control of this form, and only once, or construction ends with an
  // exception. Controls without a row, such as the labels, are not reported.
  applyFieldHelp(*this, kFieldHelp);
}

// The members are filled by position, and the first eight are all texts. Two of them in the wrong
// order would still compile and give wrong results, so this list must follow the declaration of
// KpScoutInput. The texts are passed on as typed, without being checked here.
void KpScouterWindow::onInputChanged() {
  const KpScoutInput in{aggression.text(),
                        power.text(),
                        chin.text(),
                        agility.text(),
                        defense.text(),
                        enduranceDamage.text(),
                        stunDamage.text(),
                        speed.text(),
                        target.itemIndex(),
                        opponentEndurance.itemIndex(),
                        ownEndurance.itemIndex()};
  const auto r = scoutKp(in);
  // Without a result the three fields keep their last figures, which may then belong to earlier
  // inputs.
  if (!r) return;
  strength.setText(r->str);
  strengthPlus3Kp.setText(r->str3kp);
  knockoutPower.setText(r->kp);
}
