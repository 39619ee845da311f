/*
 * Lays out the Round Scouter form and runs its calculation whenever an input changes. The two
 * ScoutSideControls build mirrored halves from shared row offsets, and the window adds the rating
 * sum, the damage fields and the result fields. An edit reaches onInputChanged, which passes the
 * fields of both sides through clampField and, if none stops it, calls calculate. That hands the
 * field texts to scoutRound, whose callback writes each result back into an edit under the
 * writingResults_ flag. Get Stats feeds the same path, since it only sets input texts.
 */
#include "app/round_scouter/round_scouter_window.h"

#include <string>
#include <vector>

#include "app/common/field_help.h"
#include "base/numbers.h"
#include "engine/scout/scout_tables.h"

namespace {

// Joins a base name and the side's number, so "txtpl" with side 2 gives "txtpl2". The field help
// table writes these same names with a # in place of the number, so a renamed control needs its
// help entry renamed too.
std::string controlName(const char* name, int side) { return name + std::to_string(side); }

// Fighter A's half starts at the left edge, Fighter B's right of the rating sum.
int halfLeft(int side) { return side == 1 ? 8 : 392; }

constexpr int kEditWidth = 36;
constexpr int kInputColumn = 96;  // from the half's left edge
// Also measured from the half's left edge. Fighter B's second inputs start at 392 + 184 = 576 and
// end at 612, inside the client width of 657.
constexpr int kSecondLabel = 148, kSecondInput = 184;

// A caption sits 4 pixels below the top of its row, which centres its 13 pixel height on the 21
// pixel field beside it: 4 + 13 + 4 = 21. Captions and fields can therefore be given the same row
// number.
ui::Rect captionAt(int x, int y, int w) { return {x, y + 4, w, 13}; }
ui::Rect field(int x, int y, int w = kEditWidth) { return {x, y, w, 21}; }

void boldItalic(ui::Label& l) {
  l.font.bold = true;
  l.font.italic = true;
  l.parentFont = false;
}

// Rows of a fighter's half.
constexpr int kStyleRow = 32, kPunchRow = 56, kRowStep = 24, kEnduranceRow = 160, kTargetRow = 184,
              kEstimateRow = 216, kSpeedRow = 240;

// The three damage inputs sit at 288, 312 and 336. The results start 88 lower, at 376, 400 and
// 424, so the last field ends at 445, within the client height of 467.
constexpr int kDamageRow = 288;
constexpr int kInstructionX = 224, kInstructionRow = 284, kInstructionStep = 15;

const char* const kInstructionLines[10] = {
    "Instructions:",
    "Fill in the punches and style from the fight report (gives AGG && POW)",
    "If you scouted the opponents HGT and AGL then click on 'Get Stats'",
    "to bring the stats from the main window to here. If not, you can fill them in here",
    "Fill in the endurance and target fields and enter the sum of ratings (gives SPD)",
    "If the fight is a rematch, you may choose to use the last section to the left",
    "Enter the damages and your chin and this will calculate STR && KP of fighter B",
    "DONT FORGET: THIS CALCULATES SPEED AFTER STYLE. This means if SPD",
    "has been increased from feint or outside you must subtract the SPD bonus from the",
    "outputted value. Height advantage has already been taken into account."};

// Control names count from 1 while the text array counts from 0, so index 9 makes
// "lblinstruction10" at 284 + 15 * 9 = 419. The index must stay below 10, the size of both the
// text array and the window's label array.
ui::Label instruction(ui::Form* f, int i) {
  return ui::Label(f, "lblinstruction" + std::to_string(i + 1),
                   {kInstructionX, kInstructionRow + kInstructionStep * i, 425, 13},
                   kInstructionLines[i]);
}

}  // namespace

// Members are initialised in the order the struct declares them, whatever the order of this list.
// The last argument of each edit is its starting text; no change handler is attached yet, so these
// texts start no calculation.
ScoutSideControls::ScoutSideControls(ui::Form* f, int s)
    : side(s),
      heading(f, controlName("lblfighter", s), {halfLeft(s), 8, 120, 16},
              s == 1 ? "Fighter A" : "Fighter B"),
      styleLabel(f, controlName("lblstyle", s), captionAt(halfLeft(s), kStyleRow, 90), "Style"),
      style(f, controlName("cmbstyle", s), field(halfLeft(s) + kInputColumn, kStyleRow, 90),
            kScoutStyleNames),
      landedLabel(f, controlName("lblpl", s), captionAt(halfLeft(s), kPunchRow, 90),
                  "Punches Landed"),
      thrownLabel(f, controlName("lblpt", s), captionAt(halfLeft(s), kPunchRow + kRowStep, 90),
                  "Punches Thrown"),
      powerPunchesLabel(f, controlName("lblpp", s),
                        captionAt(halfLeft(s), kPunchRow + 2 * kRowStep, 90), "Power Punches"),
      jabsLabel(f, controlName("lblj", s), captionAt(halfLeft(s), kPunchRow + 3 * kRowStep, 90),
                "Jabs"),
      landed(f, controlName("txtpl", s), field(halfLeft(s) + kInputColumn, kPunchRow), "28"),
      thrown(f, controlName("txtpt", s), field(halfLeft(s) + kInputColumn, kPunchRow + kRowStep),
             "54"),
      powerPunches(f, controlName("txtpp", s),
                   field(halfLeft(s) + kInputColumn, kPunchRow + 2 * kRowStep), "8"),
      jabs(f, controlName("txtj", s), field(halfLeft(s) + kInputColumn, kPunchRow + 3 * kRowStep),
           "12"),
      defenseLabel(f, controlName("lbldef", s),
                   captionAt(halfLeft(s) + kSecondLabel, kPunchRow, 32), "DEF"),
      heightLabel(f, controlName("lblhgt", s),
                  captionAt(halfLeft(s) + kSecondLabel, kPunchRow + kRowStep, 32), "HGT"),
      agilityLabel(f, controlName("lblagl", s),
                   captionAt(halfLeft(s) + kSecondLabel, kPunchRow + 2 * kRowStep, 32), "AGL"),
      defense(f, controlName("txtdef", s), field(halfLeft(s) + kSecondInput, kPunchRow), "8"),
      height(f, controlName("txthgt", s), field(halfLeft(s) + kSecondInput, kPunchRow + kRowStep),
             "5"),
      agility(f, controlName("txtagl", s),
              field(halfLeft(s) + kSecondInput, kPunchRow + 2 * kRowStep), "12"),
      enduranceLabel(f, controlName("lblend", s), captionAt(halfLeft(s), kEnduranceRow, 90),
                     "Endurance"),
      endurance(f, controlName("cmbend", s), field(halfLeft(s) + kInputColumn, kEnduranceRow, 150),
                kEnduranceDescriptors),
      targetLabel(f, controlName("lbltarget", s), captionAt(halfLeft(s), kTargetRow, 90), "Target"),
      target(f, controlName("cmbtarget", s), field(halfLeft(s) + kInputColumn, kTargetRow, 100),
             kScoutTargetNames),
      aggressionLabel(f, controlName("lblagg", s), captionAt(halfLeft(s), kEstimateRow, 90), "AGG"),
      powerLabel(f, controlName("lblpow", s),
                 captionAt(halfLeft(s) + kSecondLabel, kEstimateRow, 32), "POW"),
      speedLabel(f, controlName("lblspd", s), captionAt(halfLeft(s), kSpeedRow, 90), "SPD"),
      aggression(f, controlName("txtagg", s), field(halfLeft(s) + kInputColumn, kEstimateRow), "6"),
      power(f, controlName("txtpow", s), field(halfLeft(s) + kSecondInput, kEstimateRow), "6"),
      speed(f, controlName("txtspd", s), field(halfLeft(s) + kInputColumn, kSpeedRow), "11.4") {
  for (ui::Label* l : {&heading, &styleLabel, &landedLabel, &thrownLabel, &powerPunchesLabel,
                       &jabsLabel, &defenseLabel, &heightLabel, &agilityLabel, &enduranceLabel,
                       &targetLabel, &aggressionLabel, &powerLabel, &speedLabel})
    boldItalic(*l);
  heading.font.pointSize = 10;
  for (ui::Edit* e : {&landed, &thrown, &powerPunches, &jabs, &aggression, &power, &defense})
    e->maxLength = 3;
  // Two characters are enough for both ends of the height range given in the field help, -2 and
  // 25.
  height.maxLength = 2;
  agility.maxLength = 4;
  speed.maxLength = 4;

  // This array sets the Tab key's path through the half: the combo boxes and inputs from top to
  // bottom, then the three estimates.
  ui::Control* order[] = {&style,   &landed,    &thrown, &powerPunches, &jabs,  &defense, &height,
                          &agility, &endurance, &target, &aggression,   &power, &speed};
  // Each half takes 13 consecutive tab positions, 0 to 12 for side 1 and 13 to 25 for side 2.
  // Adding a control to the array means changing this 13 and the 26 from which the window's
  // constructor continues; otherwise positions overlap.
  int tab = (s - 1) * 13;
  for (ui::Control* c : order) c->tabOrder = tab++;
}

// Gathers the side's inputs as raw text, in the member order of RoundScoutSide. The style's item
// index is cast straight to ScoutStyle, so kScoutStyleNames must list its names in the order of
// the enum's values. AGG, POW and SPD are left out because they are results: a figure typed over
// them does not enter the calculation.
RoundScoutSide ScoutSideControls::inputs() const {
  return {static_cast<ScoutStyle>(style.itemIndex()),
          endurance.itemIndex(),
          target.itemIndex(),
          landed.text(),
          thrown.text(),
          powerPunches.text(),
          jabs.text(),
          defense.text(),
          height.text(),
          agility.text()};
}

namespace {

// What each field means to a player (What's This and screen readers).
constexpr FieldHelp kFieldHelp[] = {
    // Round Scouter: one round of a fight report, worked backwards.
    {"cmbstyle#", "Fighter @ style seen",
     "The style the report shows for Fighter @: other, counter, clinch or outside."},
    {"txtpl#", "Fighter @ punches landed",
     "Punches Fighter @ landed in the round, from the report; a whole number."},
    {"txtpt#", "Fighter @ punches thrown",
     "Punches Fighter @ threw in the round, from the report; a whole number."},
    {"txtpp#", "Fighter @ power punches",
     "Power punches Fighter @ landed in the round, from the report; a whole number."},
    {"txtj#", "Fighter @ jabs", "Jabs Fighter @ landed in the round, from the report."},
    {"txtdef#", "Fighter @ DEF", "Fighter @'s defence, if known; a whole number."},
    {"txthgt#", "Fighter @ HGT", "Fighter @'s height, from -2 to 25."},
    {"txtagl#", "Fighter @ AGL", "Fighter @'s agility; decimals allowed."},
    {"cmbend#", "Fighter @ endurance seen",
     "How tired the report says Fighter @ looks, from 100% (round 1) down to 10% (can't "
     "remember)."},
    {"cmbtarget#", "Fighter @ target",
     "Where Fighter @ aims: opportunity, head, "
     "body or cuts."},
    {"txtagg#", "Fighter @ AGG estimate",
     "Fighter @'s aggression worked out from the punches; you may type over it."},
    {"txtpow#", "Fighter @ POW estimate",
     "Fighter @'s power worked out from the punches; you may type over it."},
    {"txtspd#", "Fighter @ SPD estimate",
     "Fighter @'s speed worked out from the punches, heights, agilities, endurance and targets; "
     "you may type over it."},
    {"Button1", "Get Stats",
     "Copies both fighters' heights and agilities, Fighter A's chin and the sum of their "
     "ratings from the main window."},
    {"txtsum", "Rating sum", "The two fighters' ratings added together."},
    {"txtenddam1", "Endurance damage taken",
     "Endurance damage your fighter (Fighter A) took in the round, from the report."},
    {"txtstundam1", "Stun damage taken",
     "Stun damage your fighter (Fighter A) took in the round, from the report."},
    {"txtchn1", "Your CHN", "Your fighter's chin, a whole number."},
    {"txtstr2", "Scouted STR", "The opponent's strength worked out from the damage."},
    {"txtstrkp2", "Scouted STR plus 3 KP",
     "The opponent's strength plus three times knockout power, worked out from the stun."},
    {"txtkp2", "Derived KP",
     "The opponent's knockout power: the two figures above taken together."},
};

}  // namespace

// The form base is constructed before its members, so the controls can take this as their parent
// form. The window keeps only a reference to source, which must outlive it.
RoundScouterWindow::RoundScouterWindow(ui::Application& app, ScoutedFields& source)
    : ui::Form(app, "frmround"),
      sideA(this, 1),
      sideB(this, 2),
      ratingSumLabel(this, "lblsum", {280, 96, 96, 13}, "Rating Sum"),
      ratingSum(this, "txtsum", field(308, 112, 40), "0"),
      getStats(this, "Button1", {288, 144, 80, 25}, "&Get Stats"),
      enduranceDamageLabel(this, "lblenddam", captionAt(8, kDamageRow, 104), "Endurance Dam"),
      stunDamageLabel(this, "lblstundam", captionAt(8, kDamageRow + kRowStep, 104), "Stun Dam"),
      chinLabel(this, "lblchn", captionAt(8, kDamageRow + 2 * kRowStep, 104), "CHN"),
      enduranceDamage(this, "txtenddam1", field(120, kDamageRow, 44), "6.4"),
      stunDamage(this, "txtstundam1", field(120, kDamageRow + kRowStep, 44), "5.5"),
      chin(this, "txtchn1", field(120, kDamageRow + 2 * kRowStep, 44), "12"),
      strengthLabel(this, "lblstr", captionAt(8, kDamageRow + 88, 104), "Scouted STR"),
      strengthPlus3KpLabel(this, "lblstrkp", captionAt(8, kDamageRow + 88 + kRowStep, 104),
                           "Scouted STR+3KP"),
      knockoutPowerLabel(this, "lblkp", captionAt(8, kDamageRow + 88 + 2 * kRowStep, 104),
                         "Derived KP"),
      strength(this, "txtstr2", field(120, kDamageRow + 88, 44), "12.4"),
      strengthPlus3Kp(this, "txtstrkp2", field(120, kDamageRow + 88 + kRowStep, 44), "12.4"),
      knockoutPower(this, "txtkp2", field(120, kDamageRow + 88 + 2 * kRowStep, 44), "0.0"),
      instructions{{instruction(this, 0), instruction(this, 1), instruction(this, 2),
                    instruction(this, 3), instruction(this, 4), instruction(this, 5),
                    instruction(this, 6), instruction(this, 7), instruction(this, 8),
                    instruction(this, 9)}},
      source_(source) {
  setCaption("Round Scouter");
  clientWidth = 657;
  clientHeight = 467;
  left = 200;
  top = 150;
  color = ui::kWhite;
  borderIcons = {true, true, false};
  stayOnTop = true;
  setAlphaBlendValue(200);

  for (ui::Label* l : {&ratingSumLabel, &enduranceDamageLabel, &stunDamageLabel, &chinLabel,
                       &strengthLabel, &strengthPlus3KpLabel, &knockoutPowerLabel})
    boldItalic(*l);
  // Indexes 7 to 9 are the lines from "DONT FORGET" to the end. Inserting a line above them in
  // kInstructionLines would shift the red onto the wrong text.
  for (int i = 7; i < 10; ++i) instructions[static_cast<std::size_t>(i)].setFontColor(ui::kRed);

  ratingSum.maxLength = 2;
  enduranceDamage.maxLength = 5;
  stunDamage.maxLength = 5;
  chin.maxLength = 2;
  // These three are pure results: they cannot be typed in, take no part in the tab sequence and
  // get no change handler below. AGG, POW and SPD differ, being results the player may also edit.
  for (ui::Edit* e : {&strength, &strengthPlus3Kp, &knockoutPower}) {
    e->readOnly = true;
    e->tabOrder = -1;
  }
  // Carries on after the 2 * 13 = 26 positions, 0 to 25, used by the two halves.
  int tab = 26;
  for (ui::Control* c : std::initializer_list<ui::Control*>{&ratingSum, &getStats, &enduranceDamage,
                                                            &stunDamage, &chin})
    c->tabOrder = tab++;

  for (ScoutSideControls* s : {&sideA, &sideB}) {
    for (ui::ComboBox* c : {&s->style, &s->endurance, &s->target}) {
      // The first item is selected before onChange is assigned, so opening the window does not run
      // the gate. It also gives inputs() a real selection to read from the start.
      c->setItemIndex(0);
      // The pointer c is captured by value because the loop variable is gone by the time the
      // handler runs. The control it points to is a member of this window and lives as long as the
      // handler does.
      c->onChange = [this, c] { onInputChanged(*c); };
    }
    for (ui::Edit* e : {&s->landed, &s->thrown, &s->powerPunches, &s->jabs, &s->aggression,
                        &s->power, &s->defense, &s->height, &s->agility, &s->speed})
      e->onChange = [this, e] { onInputChanged(*e); };
  }
  for (ui::Edit* e : {&ratingSum, &enduranceDamage, &stunDamage, &chin})
    e->onChange = [this, e] { onInputChanged(*e); };
  getStats.onClick = [this] { onGetStats(); };
  // Runs last, once the controls that the table names exist.
  applyFieldHelp(*this, kFieldHelp);
}

// Leaves the text alone and returns false when it is not a number, which makes onInputChanged
// stop. The range is chosen by comparing addresses, so the argument must be the window's own edit,
// not a copy.
bool RoundScouterWindow::clampField(ui::Edit& field) {
  if (classifyNumberText(field.text()) != NumberText::Number) return false;
  const int32_t v = parseInt(field.text());
  // Positive applies to whatever the tests below do not single out: punches landed and thrown,
  // AGG, POW, DEF and AGL. Power punches and jabs may be zero, and heights have a range of their
  // own.
  ScoutRange range = ScoutRange::Positive;
  if (&field == &sideA.height || &field == &sideB.height) {
    range = ScoutRange::Height;
  } else if (&field == &sideA.powerPunches || &field == &sideB.powerPunches ||
             &field == &sideA.jabs || &field == &sideB.jabs) {
    range = ScoutRange::NonNegative;
  }
  // The corrected text runs the gate again, nested, before this returns.
  if (auto corrected = scoutRangeCorrection(range, v)) field.setText(*corrected);
  // A corrected field counts as usable, so the outer pass goes on to the remaining fields and
  // calculates with the new text.
  return true;
}

// Checks side A and then side B, whichever field changed. The first text that is not a number ends
// the pass before calculate, so the results on screen stay as they were. SPD, the rating sum, the
// damages and the chin are not range checked here.
void RoundScouterWindow::onInputChanged(ui::Control& sender) {
  if (writingResults_) return;
  for (ScoutSideControls* s : {&sideA, &sideB}) {
    for (ui::Edit* e : {&s->landed, &s->thrown, &s->powerPunches, &s->jabs})
      if (!clampField(*e)) return;
    // A new punch count skips the fighter's estimates, which may hold "ERR" or ">n".
    const bool fromPunches =
        &sender == &s->landed || &sender == &s->thrown || &sender == &s->powerPunches;
    // Only the changed fighter's fields are skipped, DEF, HGT and AGL included. After an edit in
    // txtpl1, side B's five fields are still checked.
    if (fromPunches) continue;
    for (ui::Edit* e : {&s->aggression, &s->power, &s->defense, &s->height, &s->agility})
      if (!clampField(*e)) return;
  }
  calculate();
}

void RoundScouterWindow::calculate() {
  // All inputs are gathered before scoutRound starts, ahead of the first result its callback
  // writes.
  const RoundScoutInput in{sideA.inputs(),         sideB.inputs(),    ratingSum.text(),
                           enduranceDamage.text(), stunDamage.text(), chin.text()};
  scoutRound(in, [this](RoundScoutField f, const std::string& text) {
    using F = RoundScoutField;
    // Each field that scoutRound reports needs a case in the switch, because the write below
    // dereferences target. A new RoundScoutField value must be given its edit here.
    ui::Edit* target = nullptr;
    switch (f) {
      case F::AggressionA:
        target = &sideA.aggression;
        break;
      case F::PowerA:
        target = &sideA.power;
        break;
      case F::AggressionB:
        target = &sideB.aggression;
        break;
      case F::PowerB:
        target = &sideB.power;
        break;
      case F::SpeedA:
        target = &sideA.speed;
        break;
      case F::SpeedB:
        target = &sideB.speed;
        break;
      case F::StrengthB:
        target = &strength;
        break;
      case F::StrengthPlus3KpB:
        target = &strengthPlus3Kp;
        break;
      case F::KnockoutPowerB:
        target = &knockoutPower;
        break;
    }
    // AGG, POW and SPD share onInputChanged with the inputs, so the flag is raised around every
    // single write and lowered straight after it. Later edits by the player are then handled
    // normally.
    writingResults_ = true;
    target->setText(text);
    writingResults_ = false;
  });
}

// Both sides' texts are fetched before any field is written. Each write that fires a change
// handler runs the gate and calculation on a mix of new and old values; the rating sum goes last,
// so its run sees the complete set. Only Fighter A's chin is copied, as the damage section
// concerns the damage he took.
void RoundScouterWindow::onGetStats() {
  const ScoutedFields::Texts a = source_.texts(1);
  const ScoutedFields::Texts b = source_.texts(2);
  sideA.height.setText(a.height);
  sideB.height.setText(b.height);
  sideA.agility.setText(a.agility);
  sideB.agility.setText(b.agility);
  chin.setText(a.chin);
  ratingSum.setText(ratingSumText(a.rating, b.rating));
}
