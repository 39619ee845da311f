/*
 * Builds the Round Scouter from two like halves, one for each fighter, and a shared part with the
 * rating sum, the damages and the strength results. A change in an input runs scout(), which
 * corrects the fields that are out of range and then calls Calculate(). That gathers the texts,
 * runs ScoutRound and puts each result into its box as it arrives. Some result boxes are inputs of
 * the gate as well, so writingResults_ keeps the program's own writes from starting the round
 * again. Get Stats fills boxes from the main window and relies on the same change handlers.
 */
#include "scouters/roundscout_form.h"

#include <string>
#include <vector>

#include "app/main_form.h"
#include "model/numbers.h"
#include "scouters/scout_tables_calc.h"

namespace {

std::vector<std::string> Items(const auto& names) { return {names.begin(), names.end()}; }

// Gives the control names of a half their ending: "txtpl" and side 2 make "txtpl2".
std::string N(const char* name, int side) { return name + std::to_string(side); }

// Fighter A's half starts at the left edge, Fighter B's right of the rating sum.
int X0(int side) { return side == 1 ? 8 : 392; }

constexpr int kEditWidth = 36;
// Offsets within a half are added to X0, so Fighter B's punch boxes stand at 392 + 96 = 488.
constexpr int kInputColumn = 96;  // from the half's left edge
constexpr int kSecondLabel = 148, kSecondInput = 184;

ui::Rect Caption(int x, int y, int w) { return {x, y + 4, w, 13}; }
ui::Rect Field(int x, int y, int w = kEditWidth) { return {x, y, w, 21}; }

void BoldItalic(ui::Label& l) {
  l.font.bold = true;
  l.font.italic = true;
  l.parentFont = false;
}

// Rows of a fighter's half.
constexpr int kStyleRow = 32, kPunchRow = 56, kRowStep = 24, kEnduranceRow = 160, kTargetRow = 184,
              kEstimateRow = 216, kSpeedRow = 240;

constexpr int kDamageRow = 288;
// The last of the ten lines starts at 284 + 9 * 15 = 419 and ends at 432, inside the window's
// height of 467.
constexpr int kInstructionX = 224, kInstructionRow = 284, kInstructionStep = 15;

// The count is tied to the instructions array and to the ten calls in the constructor. The last
// three lines are coloured red there by their index, so a line put in earlier moves the colour
// too.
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

// The label is returned as a temporary and so built directly in its place in the array, without a
// copy or a move. Its name counts from 1 while the index counts from 0.
ui::Label Instruction(ui::Form* f, int i) {
  return ui::Label(f, "lblinstruction" + std::to_string(i + 1),
                   {kInstructionX, kInstructionRow + kInstructionStep * i, 425, 13},
                   kInstructionLines[i]);
}

}  // namespace

// Serves both halves: the side picks the left edge, the name endings, the heading and the range of
// tab numbers. It attaches no handlers; the form does that once both halves exist.
RoundScoutControls::RoundScoutControls(ui::Form* f, int s)
    : side(s),
      lblfighter(f, N("lblfighter", s), {X0(s), 8, 120, 16}, s == 1 ? "Fighter A" : "Fighter B"),
      lblstyle(f, N("lblstyle", s), Caption(X0(s), kStyleRow, 90), "Style"),
      cmbstyle(f, N("cmbstyle", s), Field(X0(s) + kInputColumn, kStyleRow, 90),
               Items(scout::kScoutStyleNames)),
      lblpl(f, N("lblpl", s), Caption(X0(s), kPunchRow, 90), "Punches Landed"),
      lblpt(f, N("lblpt", s), Caption(X0(s), kPunchRow + kRowStep, 90), "Punches Thrown"),
      lblpp(f, N("lblpp", s), Caption(X0(s), kPunchRow + 2 * kRowStep, 90), "Power Punches"),
      lblj(f, N("lblj", s), Caption(X0(s), kPunchRow + 3 * kRowStep, 90), "Jabs"),
      txtpl(f, N("txtpl", s), Field(X0(s) + kInputColumn, kPunchRow), "28"),
      txtpt(f, N("txtpt", s), Field(X0(s) + kInputColumn, kPunchRow + kRowStep), "54"),
      txtpp(f, N("txtpp", s), Field(X0(s) + kInputColumn, kPunchRow + 2 * kRowStep), "8"),
      txtj(f, N("txtj", s), Field(X0(s) + kInputColumn, kPunchRow + 3 * kRowStep), "12"),
      lbldef(f, N("lbldef", s), Caption(X0(s) + kSecondLabel, kPunchRow, 32), "DEF"),
      lblhgt(f, N("lblhgt", s), Caption(X0(s) + kSecondLabel, kPunchRow + kRowStep, 32), "HGT"),
      lblagl(f, N("lblagl", s), Caption(X0(s) + kSecondLabel, kPunchRow + 2 * kRowStep, 32), "AGL"),
      txtdef(f, N("txtdef", s), Field(X0(s) + kSecondInput, kPunchRow), "8"),
      txthgt(f, N("txthgt", s), Field(X0(s) + kSecondInput, kPunchRow + kRowStep), "5"),
      txtagl(f, N("txtagl", s), Field(X0(s) + kSecondInput, kPunchRow + 2 * kRowStep), "12"),
      lblend(f, N("lblend", s), Caption(X0(s), kEnduranceRow, 90), "Endurance"),
      cmbend(f, N("cmbend", s), Field(X0(s) + kInputColumn, kEnduranceRow, 150),
             Items(scout::kEnduranceDescriptors)),
      lbltarget(f, N("lbltarget", s), Caption(X0(s), kTargetRow, 90), "Target"),
      cmbtarget(f, N("cmbtarget", s), Field(X0(s) + kInputColumn, kTargetRow, 100),
                Items(scout::kScoutTargetNames)),
      lblagg(f, N("lblagg", s), Caption(X0(s), kEstimateRow, 90), "AGG"),
      lblpow(f, N("lblpow", s), Caption(X0(s) + kSecondLabel, kEstimateRow, 32), "POW"),
      lblspd(f, N("lblspd", s), Caption(X0(s), kSpeedRow, 90), "SPD"),
      txtagg(f, N("txtagg", s), Field(X0(s) + kInputColumn, kEstimateRow), "6"),
      txtpow(f, N("txtpow", s), Field(X0(s) + kSecondInput, kEstimateRow), "6"),
      txtspd(f, N("txtspd", s), Field(X0(s) + kInputColumn, kSpeedRow), "11.4") {
  for (ui::Label* l : {&lblfighter, &lblstyle, &lblpl, &lblpt, &lblpp, &lblj, &lbldef, &lblhgt,
                       &lblagl, &lblend, &lbltarget, &lblagg, &lblpow, &lblspd})
    BoldItalic(*l);
  lblfighter.font.pointSize = 10;
  // Three characters have room for an estimate such as "ERR" or ">18" as well as for a count.
  for (ui::Edit* e : {&txtpl, &txtpt, &txtpp, &txtj, &txtagg, &txtpow, &txtdef}) e->maxLength = 3;
  txthgt.maxLength = 2;
  txtagl.maxLength = 4;
  txtspd.maxLength = 4;

  ui::Control* order[] = {&cmbstyle, &txtpl,  &txtpt,     &txtpp,  &txtj,   &txtdef, &txthgt,
                          &txtagl,   &cmbend, &cmbtarget, &txtagg, &txtpow, &txtspd};
  // Each half has 13 stops: Fighter A takes 0 to 12 and Fighter B 13 to 25. A control added to the
  // list changes the 13 here and the 26 from which the form goes on.
  int tab = (s - 1) * 13;
  for (ui::Control* c : order) c->tabOrder = tab++;
}

// Filled by position, so the order must follow the fields of RoundScoutSide. AGG, POW and SPD are
// left out because ScoutRound works them out itself: a value typed over one of them starts a new
// run but does not enter it.
scout::RoundScoutSide RoundScoutControls::inputs() const {
  return {cmbstyle.itemIndex(), cmbend.itemIndex(), cmbtarget.itemIndex(), txtpl.text(),
          txtpt.text(),         txtpp.text(),       txtj.text(),           txtdef.text(),
          txthgt.text(),        txtagl.text()};
}

// Both halves are given the form while it is still being built, so their constructor may use it as
// the owner of controls but not reach the form's later members.
Tfrmround::Tfrmround(Program& p)
    : ui::Form(p.app, "frmround"),
      prog(p),
      A(this, 1),
      B(this, 2),
      lblsum(this, "lblsum", {280, 96, 96, 13}, "Rating Sum"),
      txtsum(this, "txtsum", Field(308, 112, 40), "0"),
      Button1(this, "Button1", {288, 144, 80, 25}, "&Get Stats"),
      lblenddam(this, "lblenddam", Caption(8, kDamageRow, 104), "Endurance Dam"),
      lblstundam(this, "lblstundam", Caption(8, kDamageRow + kRowStep, 104), "Stun Dam"),
      lblchn(this, "lblchn", Caption(8, kDamageRow + 2 * kRowStep, 104), "CHN"),
      txtenddam1(this, "txtenddam1", Field(120, kDamageRow, 44), "6.4"),
      txtstundam1(this, "txtstundam1", Field(120, kDamageRow + kRowStep, 44), "5.5"),
      txtchn1(this, "txtchn1", Field(120, kDamageRow + 2 * kRowStep, 44), "12"),
      lblstr(this, "lblstr", Caption(8, kDamageRow + 88, 104), "Scouted STR"),
      lblstrkp(this, "lblstrkp", Caption(8, kDamageRow + 88 + kRowStep, 104), "Scouted STR+3KP"),
      lblkp(this, "lblkp", Caption(8, kDamageRow + 88 + 2 * kRowStep, 104), "Derived KP"),
      txtstr2(this, "txtstr2", Field(120, kDamageRow + 88, 44), "12.4"),
      txtstrkp2(this, "txtstrkp2", Field(120, kDamageRow + 88 + kRowStep, 44), "12.4"),
      txtkp2(this, "txtkp2", Field(120, kDamageRow + 88 + 2 * kRowStep, 44), "0.0"),
      instructions{{Instruction(this, 0), Instruction(this, 1), Instruction(this, 2),
                    Instruction(this, 3), Instruction(this, 4), Instruction(this, 5),
                    Instruction(this, 6), Instruction(this, 7), Instruction(this, 8),
                    Instruction(this, 9)}} {
  setCaption("Round Scouter");
  clientWidth = 657;
  clientHeight = 467;
  left = 200;
  top = 150;
  color = ui::clWhite;
  borderIcons = {true, true, false};
  stayOnTop = true;
  setAlphaBlendValue(200);

  for (ui::Label* l : {&lblsum, &lblenddam, &lblstundam, &lblchn, &lblstr, &lblstrkp, &lblkp})
    BoldItalic(*l);
  // These are the lines on SPD being worked out after the style, which the user must allow for by
  // hand.
  for (int i = 7; i < 10; ++i) instructions[static_cast<std::size_t>(i)].setFontColor(ui::clRed);

  txtsum.maxLength = 2;
  txtenddam1.maxLength = 5;
  txtstundam1.maxLength = 5;
  txtchn1.maxLength = 2;
  // These three boxes are pure output: they get no change handler below and stay outside the tab
  // numbering.
  for (ui::Edit* e : {&txtstr2, &txtstrkp2, &txtkp2}) {
    e->readOnly = true;
    e->tabOrder = -1;
  }
  // Goes on after the 26 stops of the two halves, so the shared fields take 26 to 30.
  int tab = 26;
  // The list type is spelled out because it mixes edits and a button, from which no common pointer
  // type would be deduced.
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&txtsum, &Button1, &txtenddam1, &txtstundam1, &txtchn1})
    c->tabOrder = tab++;

  for (RoundScoutControls* s : {&A, &B}) {
    for (ui::ComboBox* c : {&s->cmbstyle, &s->cmbend, &s->cmbtarget}) {
      // Selected before the handler is attached, so the window opens with its sample texts and
      // without a calculation.
      c->setItemIndex(0);
      // The control's pointer is captured by value, as the loop variable is gone when the handler
      // runs. It points at a member of the form and stays good as long as the form does.
      c->onChange = [this, c] { scout(*c); };
    }
    for (ui::Edit* e : {&s->txtpl, &s->txtpt, &s->txtpp, &s->txtj, &s->txtagg, &s->txtpow,
                        &s->txtdef, &s->txthgt, &s->txtagl, &s->txtspd})
      e->onChange = [this, e] { scout(*e); };
  }
  for (ui::Edit* e : {&txtsum, &txtenddam1, &txtstundam1, &txtchn1})
    e->onChange = [this, e] { scout(*e); };
  Button1.onClick = [this] { Button1Click(); };
}

// The range goes by which box was passed, compared by address: heights run from -2 to 25, power
// punches and jabs may be zero, and the rest must be at least 1. Landed punches therefore reach
// PowerEstimate, which divides by them, as 1 or more.
bool Tfrmround::ClampScoutField(ui::Edit& field) {
  if (ClassifyNumberText(field.text()) != ntNumber) return false;
  const int32_t v = StrToInt(field.text());
  scout::ScoutRange range = scout::ScoutRange::Positive;
  if (&field == &A.txthgt || &field == &B.txthgt) {
    range = scout::ScoutRange::Height;
  } else if (&field == &A.txtpp || &field == &B.txtpp || &field == &A.txtj || &field == &B.txtj) {
    range = scout::ScoutRange::NonNegative;
  }
  // The corrected text runs the gate again, nested, before this returns.
  if (auto corrected = scout::ScoutRangeCorrection(range, v)) field.setText(*corrected);
  // A corrected field counts as usable too, so the outer run goes on to the other fields and
  // calculates again with the new text.
  return true;
}

void Tfrmround::scout(ui::Control& sender) {
  // A result being written changes a box that has a handler, and that call ends here. A correction
  // made by the gate does not set the flag and so runs through.
  if (writingResults_) return;
  for (RoundScoutControls* s : {&A, &B}) {
    for (ui::Edit* e : {&s->txtpl, &s->txtpt, &s->txtpp, &s->txtj})
      if (!ClampScoutField(*e)) return;
    // A new punch count skips the fighter's estimates, which may hold "ERR" or ">n".
    const bool fromPunches = &sender == &s->txtpl || &sender == &s->txtpt || &sender == &s->txtpp;
    // This passes over the changed box's own half; the other half's five boxes still go through
    // the gate.
    if (fromPunches) continue;
    for (ui::Edit* e : {&s->txtagg, &s->txtpow, &s->txtdef, &s->txthgt, &s->txtagl})
      if (!ClampScoutField(*e)) return;
  }
  // Reached once the checked fields of both halves hold numbers; one that does not leaves all
  // results as they are.
  Calculate();
}

// The results come one at a time through the callback. When ScoutRound stops early, the boxes it
// has not reached keep their former texts.
void Tfrmround::Calculate() {
  const scout::RoundScoutInput in{A.inputs(),        B.inputs(),         txtsum.text(),
                                  txtenddam1.text(), txtstundam1.text(), txtchn1.text()};
  scout::ScoutRound(in, [this](scout::RoundScoutField f, const std::string& text) {
    using F = scout::RoundScoutField;
    // Starts as null and is used right after the switch, so a new RoundScoutField needs a case of
    // its own here.
    ui::Edit* target = nullptr;
    switch (f) {
      case F::agg1:
        target = &A.txtagg;
        break;
      case F::pow1:
        target = &A.txtpow;
        break;
      case F::agg2:
        target = &B.txtagg;
        break;
      case F::pow2:
        target = &B.txtpow;
        break;
      case F::spd1:
        target = &A.txtspd;
        break;
      case F::spd2:
        target = &B.txtspd;
        break;
      case F::str2:
        target = &txtstr2;
        break;
      case F::strkp2:
        target = &txtstrkp2;
        break;
      case F::kp2:
        target = &txtkp2;
        break;
    }
    // Raised around the single write and not the whole run, so it is down again whenever
    // ScoutRound is calculating.
    writingResults_ = true;
    target->setText(text);
    writingResults_ = false;
  });
}

// Needs the main window to exist. A copied text that changes its box runs the gate and the
// calculation as typing would, so several runs may follow one click, the earlier ones with a mix
// of old and new values.
void Tfrmround::Button1Click() {
  Tfrmmain& main = *prog.frmmain;
  A.txthgt.setText(main.A.txthgt.text());
  B.txthgt.setText(main.B.txthgt.text());
  A.txtagl.setText(main.A.txtagl.text());
  B.txtagl.setText(main.B.txtagl.text());
  // The chin comes from the main window's Fighter A, whose damage the strength stage uses to judge
  // Fighter B.
  txtchn1.setText(main.A.txtchn.text());
  txtsum.setText(scout::RatingSumText(main.A.txtrating.text(), main.B.txtrating.text()));
}
