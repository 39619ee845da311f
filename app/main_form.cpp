/*
 * Builds the main window and turns its typed values into the model's fighter and tactics records.
 * The FighterControls constructor lays out one side from its number; Tfrmmain creates both sides,
 * connects the inputs to updater() and builds the menu. A change then runs updater(), which brings
 * twelve numeric fields into range and calls CalculateRound() if they are readable. The rules live
 * in the menu's check marks, so BuildMenu() must run before Rules() is asked. FormCreate() is a
 * later start-up step that sets the backgrounds, history and list selections.
 */
#include "app/main_form.h"

#include <vector>

#include "app/capture/decision_form.h"
#include "model/numbers.h"

namespace {

// Copies the names into a new vector, so the same constant list can fill the combo boxes of both
// sides.
std::vector<std::string> Items(const auto& names) { return {names.begin(), names.end()}; }

// The default size is that of the two-character number edits; wider controls pass their own width.
ui::Rect At(int x, int y, int w = 25, int h = 21) { return {x, y, w, h}; }

void ShowHint(ui::Control& c, const std::string& hint) {
  c.setHint(hint);
  c.setShowHint(true);
}

// Makes an edit display-only. Its tabOrder of -1 keeps it apart from the inputs, which are
// numbered from 0.
void ResultField(ui::Edit& e, ui::Color color = ui::clBlack) {
  e.readOnly = true;
  e.tabOrder = -1;
  e.setFontColor(color);
}

// Left edges of the result area's columns. The outer two hold per-fighter results, and the middle
// one holds the differences and the buttons.
constexpr int kLeftColumn = 456, kMiddleColumn = 500, kRightColumn = 552;

}  // namespace

// The side number drives both names and positions: inputs shift by 200 per side, so txtstr1 stands
// at x 40 and txtstr2 at x 240. The result fields use the shared columns instead, and some of them
// cross over. The texts given here are starting values; no change handler is connected yet, so
// creating the controls sets off no calculation.
FighterControls::FighterControls(ui::Form* f, int s)
    : side(s),
      txtstr(f, "txtstr" + std::to_string(s), At(40 + 200 * (s - 1), 40), "14"),
      txtspd(f, "txtspd" + std::to_string(s), At(40 + 200 * (s - 1), 72), "12"),
      txtchn(f, "txtchn" + std::to_string(s), At(40 + 200 * (s - 1), 104), "10"),
      txtkp(f, "txtkp" + std::to_string(s), At(160 + 200 * (s - 1), 40), "0"),
      txtagl(f, "txtagl" + std::to_string(s), At(160 + 200 * (s - 1), 72), "13"),
      txtcon(f, "txtcon" + std::to_string(s), At(160 + 200 * (s - 1), 104), "15"),
      txthgt(f, "txthgt" + std::to_string(s), At(160 + 200 * (s - 1), 136), "5"),
      cmbcut(f, "cmbcut" + std::to_string(s), At(40 + 200 * (s - 1), 136, 65), Items(kCutNames)),
      cmbbuild(f, "cmbbuild" + std::to_string(s), At(40 + 200 * (s - 1), 168, 84),
               Items(kBuildNames)),
      txtrating(f, "txtrating" + std::to_string(s), At(48 + 200 * (s - 1), 240), "0"),
      txtstatus(f, "txtstatus" + std::to_string(s), At(104 + 200 * (s - 1), 240), "0"),
      txtagg(f, "txtagg" + std::to_string(s), At(48 + 200 * (s - 1), 304), "6"),
      txtpow(f, "txtpow" + std::to_string(s), At(104 + 200 * (s - 1), 304), "6"),
      txtdef(f, "txtdef" + std::to_string(s), At(160 + 200 * (s - 1), 304), "8"),
      cmbstyle(f, "cmbstyle" + std::to_string(s), At(48 + 200 * (s - 1), 336, 89),
               Items(kStyleNames)),
      cmbtarget(f, "cmbtarget" + std::to_string(s), At(48 + 200 * (s - 1), 368, 89),
                Items(kTargetNames)),
      txtend(f, "txtend" + std::to_string(s), At(48 + 200 * (s - 1), 400, 41), "100.0"),
      chkcheat(f, "chkcheat" + std::to_string(s), At(48 + 200 * (s - 1), 424, 65, 17), "Cheat"),
      txttotal(f, "txttotal" + std::to_string(s), At(160 + 200 * (s - 1), 168, 33), "70"),
      txtwgtmax(f, "txtwgtmax" + std::to_string(s), At(40 + 200 * (s - 1), 200, 41), "146"),
      txtwgtmin(f, "txtwgtmin" + std::to_string(s), At(96 + 200 * (s - 1), 200, 41), "140"),
      txtwgtnr(f, "txtwgtnr" + std::to_string(s), At(152 + 200 * (s - 1), 200, 41), "146.1"),
      txtaploss(f, "txtaploss" + std::to_string(s), At(160 + 200 * (s - 1), 240, 33), "0"),
      // What B suffers stands in A's column for End Dam, Stun Dam and Stun/Chin.
      txtenddam(f, "txtenddam" + std::to_string(s), At(s == 1 ? kRightColumn : kLeftColumn, 40, 41),
                "6.9"),
      txtfat(f, "txtfat" + std::to_string(s), At(s == 1 ? kLeftColumn : kRightColumn, 72, 41),
             "1.5"),
      txtaftrnd(f, "txtaftrnd" + std::to_string(s),
                At(s == 1 ? kLeftColumn : kRightColumn, 104, 41), "95.0"),
      txtstundam(f, "txtstundam" + std::to_string(s),
                 At(s == 1 ? kRightColumn : kLeftColumn, 136, 41), "6.9"),
      txtstunchin(f, "txtstunchin" + std::to_string(s),
                  At(s == 1 ? kRightColumn : kLeftColumn, 168, 41), "0.69"),
      txtcuts(f, "txtcuts" + std::to_string(s), At(s == 1 ? kLeftColumn : kRightColumn, 200, 41),
              "7.0"),
      txtdamage(f, "txtdamage" + std::to_string(s),
                At(s == 1 ? kLeftColumn : kRightColumn, 232, 41), "0"),
      txthitp(f, "txthitp" + std::to_string(s), At(s == 1 ? kLeftColumn : kRightColumn, 264, 41),
              "52"),
      lblpunches(f, "lblpunches" + std::to_string(s), At(392, s == 1 ? 328 : 344, 220, 13),
                 "28 of 54 - 8 pp, 12 jabs, 8 rights - 80 points") {
  // Two characters cover the corrected range limits "-2" and "25" and allow typed values up to 99.
  // Endurance gets five, exactly enough for "100.0".
  ui::Edit* typed[] = {&txtstr, &txtspd,    &txtchn,    &txtkp,  &txtagl, &txtcon,
                       &txthgt, &txtrating, &txtstatus, &txtagg, &txtpow, &txtdef};
  for (ui::Edit* e : typed) e->maxLength = 2;
  txtend.maxLength = 5;
  for (ui::Edit* e : {&txtstr, &txtspd, &txtagl, &txtchn, &txtagg, &txtpow}) ShowHint(*e, "0.00");
  ShowHint(txtend, "150");

  // Keyboard order of the inputs: Fighter A's 18, then Fighter B's.
  ui::Control* order[] = {&txtstr, &txtspd, &txtchn,   &txtkp,     &txtagl,    &txtcon,
                          &txthgt, &cmbcut, &cmbbuild, &txtrating, &txtstatus, &txtagg,
                          &txtpow, &txtdef, &cmbstyle, &cmbtarget, &txtend,    &chkcheat};
  // Fighter A takes 0 to 17 and Fighter B 18 to 35. The main window continues with 36 for the
  // weight box, so adding an input here means changing the 18 and those later numbers as well.
  int tab = (s - 1) * 18;
  for (ui::Control* c : order) c->tabOrder = tab++;

  // These fields keep the default black; the three below get their own colour. The punches line is
  // a label and needs no read-only setting.
  for (ui::Edit* e : {&txttotal, &txtwgtmax, &txtwgtmin, &txtwgtnr, &txtaploss, &txtenddam, &txtfat,
                      &txtaftrnd, &txtstundam, &txthitp})
    ResultField(*e);
  ResultField(txtstunchin, ui::clRed);
  ResultField(txtcuts, ui::clBlue);
  ResultField(txtdamage, ui::clRed);
  txtenddam.setHint("7.4");
  ShowHint(txtaftrnd, "142.0");
  ShowHint(txtstunchin, "");
  ShowHint(txtcuts, "4.0");
  txtdamage.setHint("0");
  lblpunches.transparent = true;
  lblpunches.setFontColor(ui::clLightCyan);
}

// The order differs from the keyboard order: knockout power comes second here. It decides which
// field is checked first and where a pass stops at an unreadable text. Endurance is left out
// because it may hold a decimal fraction, so its handler is connected separately. The pointers
// refer to this object's own members and are valid only while it exists.
std::array<ui::Edit*, 12> FighterControls::rangeOrder() {
  return {&txtstr, &txtkp,     &txtspd,    &txtagl, &txtchn, &txtcon,
          &txthgt, &txtrating, &txtstatus, &txtagg, &txtpow, &txtdef};
}

// The base form is built first, so the controls can take this window as their owner. Both sides
// exist before any handler is connected, which matters because updater() walks through A and B
// whichever field changed.
Tfrmmain::Tfrmmain(Program& p)
    : ui::Form(p.app, "frmmain"),
      prog(p),
      Image1(this, "Image1", {0, 0, 618, 446}),
      A(this, 1),
      B(this, 2),
      txtenddif(this, "txtenddif", At(kMiddleColumn, 40, 49), "+0.0"),
      txtdiff(this, "txtdiff", At(kMiddleColumn, 72, 49), "+0.0%"),
      Button1(this, "Button1", At(kMiddleColumn, 104, 49, 25), "A&pply"),
      Button2(this, "Button2", At(kMiddleColumn, 136, 49, 25), "&Back"),
      chkweight(this, "chkweight", At(448, 424, 130, 17), "Enable Weight Adv."),
      lbldecision(this, "lbldecision", At(384, 392, 226, 13), "Round is a 10-10 tie") {
  setCaption(kApplicationTitle);
  setAlphaBlendValue(120);
  clientWidth = 618;
  clientHeight = 446;
  left = 377;
  top = 118;
  borderIcons = {true, true, false};
  Image1.stretch = true;

  ResultField(txtenddif, ui::clGreen);
  ResultField(txtdiff, ui::clGreen);
  ShowHint(txtenddif, "Damage + Fatigue Difference");
  ShowHint(txtdiff, "Endurance Advantage Gain");
  Button1.isDefault = true;
  chkweight.tabOrder = 36;
  Button1.tabOrder = 37;
  Button2.tabOrder = 38;
  lbldecision.transparent = true;
  lbldecision.autoSize = false;
  lbldecision.alignment = ui::Align::Center;
  lbldecision.setFontColor(ui::clLightCyan);

  // Twelve edits, the endurance text, four lists and the cheat box on each side share one handler.
  // It does not learn which control changed; it reads the whole window again.
  for (FighterControls* s : {&A, &B}) {
    for (ui::Edit* e : s->rangeOrder()) e->onChange = [this] { updater(); };
    s->txtend.onChange = [this] { updater(); };
    for (ui::ComboBox* c : {&s->cmbcut, &s->cmbbuild, &s->cmbstyle, &s->cmbtarget})
      c->onChange = [this] { updater(); };
    s->chkcheat.onClick = [this] { updater(); };
  }
  chkweight.onClick = [this] { updater(); };
  Button1.onClick = [this] { Button1Click(); };
  Button2.onClick = [this] { Button2Click(); };

  // Until this has run, the menu item pointers hold no valid address, and Rules() follows several
  // of them. No calculation may therefore start earlier in the constructor.
  BuildMenu();
}

// Fills the item pointers that other methods use, in the order in which the entries appear.
void Tfrmmain::BuildMenu() {
  ui::MenuItem& file = addMenu("File1", "&File");
  // Adds one entry and returns its address for a member pointer, which relies on items keeping
  // their place when more are added. A null handler leaves the entry without an action, as for the
  // "-" separators.
  auto item = [](ui::MenuItem& menu, const char* name, const char* caption,
                 std::function<void()> handler, const char* shortcut = "") {
    ui::MenuItem& m = menu.add(name, caption, shortcut);
    m.onClick = std::move(handler);
    return &m;
  };
  Save1 = item(file, "Save1", "Save Fighter A", [this] { Save1Click(); });
  Load1 = item(file, "Load1", "Load Fighter A", [this] { Load1Click(); });
  N1 = item(file, "N1", "-", nullptr);
  Save2 = item(file, "Save2", "Save Fighter B", [this] { Save2Click(); });
  Load2 = item(file, "Load2", "Load Fighter B", [this] { Load2Click(); });
  // Hidden below together with the archive group it introduces. Left visible, it would stand
  // directly next to N2 and show two separators in a row.
  N4 = item(file, "N4", "-", nullptr);
  NewFighterArchive1 = item(file, "NewFighterArchive1", "New Fighter Archive",
                            [this] { NewFighterArchive1Click(); });
  LoadFighterArchive1 = item(file, "LoadFighterArchive1", "Load Fighter Archive",
                             [this] { LoadFighterArchive1Click(); });
  AddFighterAtoArchive1 = item(file, "AddFighterAtoArchive1", "Add Fighter A to Archive ",
                               [this] { AddFighterAtoArchive1Click(); });
  AddFighterBtoArchive1 = item(file, "AddFighterBtoArchive1", "Add Fighter B to Archive",
                               [this] { AddFighterBtoArchive1Click(); });
  N2 = item(file, "N2", "-", nullptr);
  Swapfighters1 = item(file, "Swapfighters1", "Swap Fighters", [this] { Swapfighters1Click(); });
  N3 = item(file, "N3", "-", nullptr);
  Analysefighter11 =
      item(file, "Analysefighter11", "Analyse Fighter A", [this] { Analysefighter11Click(); });
  Analysefighter21 =
      item(file, "Analysefighter21", "Analyse Fighter B", [this] { Analysefighter21Click(); });
  N5 = item(file, "N5", "-", nullptr);
  Transparency1 = item(file, "Transparency1", "Transparency", [this] { Transparency1Click(); });
  // The archive commands are not offered in this version.
  for (ui::MenuItem* m :
       {N4, NewFighterArchive1, LoadFighterArchive1, AddFighterAtoArchive1, AddFighterBtoArchive1})
    m->setVisible(false);
  // Disabled in addition to being hidden, so making the group visible again would not by itself
  // enable adding a fighter.
  AddFighterAtoArchive1->setEnabled(false);
  AddFighterBtoArchive1->setEnabled(false);

  Background1 = &addMenu("Background1", "&Background");
  Load3 = item(*Background1, "Load3", "Load", [this] { Load3Click(); });
  SetAsDefault1 =
      item(*Background1, "SetAsDefault1", "Set As Default", [this] { SetAsDefault1Click(); });
  RemoveAsDefault1 =
      item(*Background1, "RemoveAsDefault1", "Remove Default", [this] { RemoveAsDefault1Click(); });

  // This heading has no entries beneath it, so the click handler sits on the heading itself; About
  // works the same way.
  DecisionCapture1 = &addMenu("DecisionCapture1", "&Decision Capture");
  DecisionCapture1->onClick = [this] { DecisionCapture1Click(); };

  Scouters1 = &addMenu("Scouters1", "&Scouters");
  RoundScout1 = item(
      *Scouters1, "RoundScout1", "&Round Scout", [this] { RoundScout1Click(); }, "Ctrl+R");
  Advisor1 = item(
      *Scouters1, "Advisor1", "&Advisor", [this] { Advisor1Click(); }, "Ctrl+A");
  KPScouter1 = item(
      *Scouters1, "KPScouter1", "&KP Scouter", [this] { KPScouter1Click(); }, "Ctrl+K");

  Rules1 = &addMenu("Rules1", "&Rules");
  // The rule entries start without a handler because theirs needs the entry's own pointer, which
  // exists only after item() returns.
  Standard1 = item(*Rules1, "Standard1", "Standard", nullptr);
  Professional1 = item(*Rules1, "Professional1", "Professional", nullptr);
  Amateur1 = item(*Rules1, "Amateur1", "Amateur", nullptr);
  BareKnuckles1 = item(*Rules1, "BareKnuckles1", "Bare Knuckles", nullptr);
  EKO1 = item(*Rules1, "EKO1", "EKO", nullptr);
  // m is captured by value, so each handler keeps its own entry after the loop variable has moved
  // on.
  for (ui::MenuItem* m : {Standard1, Professional1, Amateur1, BareKnuckles1, EKO1})
    m->onClick = [this, m] { RulesSelection(*m); };
  // Agrees with the fallback in Rules(), so menu and calculation start with the same rules.
  Standard1->setChecked(true);

  About1 = &addMenu("About1", "About");
  About1->onClick = [this] { About1Click(); };
}

// Start-up work that needs the finished window. The folder is recorded before the background
// steps, and the list selections come last.
void Tfrmmain::FormCreate() {
  prog.StartFolder = prog.platform.currentFolder();
  prog.BackgroundPath.clear();
  // "." is the decimal separator of every conversion: the number module never uses the locale.
  ShowBuiltInBackground();
  // Follows the built-in picture so that a default picture replaces it; in the reverse order the
  // built-in one would cover the user's choice.
  LoadDefaultBackground();
  history.Reset();
  // Read afresh after the background step, so it is the folder current at this point and need not
  // equal StartFolder.
  prog.LastFolder = prog.platform.currentFolder();
  // ReadFighter() turns these indexes into model values: cut index 0 becomes 1 and build index 6
  // becomes 3.
  for (FighterControls* s : {&A, &B}) {
    s->cmbcut.setItemIndex(0);
    s->cmbbuild.setItemIndex(6);
    s->cmbstyle.setItemIndex(0);
    s->cmbtarget.setItemIndex(0);
  }
}

// The check marks are the only record of the rules consulted here. If several were checked, the
// first test that matches would win; with none checked, the result is Standard.
TRules Tfrmmain::Rules() const {
  if (Professional1->checked()) return TRules::Professional;
  if (Amateur1->checked()) return TRules::Amateur;
  if (BareKnuckles1->checked()) return TRules::BareKnuckles;
  if (EKO1->checked()) return TRules::EKO;
  return TRules::Standard;
}

// Returns false only for a text that is not classified as a number; an out-of-range value is
// corrected and returns true. Height "-5" becomes "-2", knockout power "-1" becomes "0" and speed
// "0" becomes "1". Writing a correction fires the field's change handler, so updater() runs nested
// before this call returns.
bool Tfrmmain::ClampInputField(ui::Edit& field) {
  if (ClassifyNumberText(field.text()) != ntNumber) return false;
  const int32_t v = StrToInt(field.text());
  if (&field == &A.txthgt || &field == &B.txthgt) {
    if (v < -2)
      field.setText("-2");
    else if (v > 25)
      field.setText("25");
  } else if (&field == &A.txtkp || &field == &B.txtkp || &field == &A.txtstatus ||
             &field == &B.txtstatus) {
    if (v < 0) field.setText("0");
  } else if (&field != &A.txtrating && &field != &B.txtrating) {
    // Reached by the fields not named above. Ratings are excluded by the condition and keep any
    // number, including a negative one.
    if (v <= 0) field.setText("1");
  }
  return true;
}

// Stops at the first unreadable field: fields before it may already be corrected, those after it
// stay as typed, and no new round is calculated. Endurance is not checked in this pass.
void Tfrmmain::updater() {
  for (FighterControls* s : {&A, &B})
    for (ui::Edit* e : s->rangeOrder())
      if (!ClampInputField(*e)) return;
  CalculateRound();
}

// Converts the texts without checking them, so callers should have established that they hold
// whole numbers, as updater() does through ClampInputField().
TFighter Tfrmmain::ReadFighter(FighterControls& s) {
  TFighter f;
  f.STR = StrToInt(s.txtstr.text());
  f.SPD = StrToInt(s.txtspd.text());
  f.CHN = StrToInt(s.txtchn.text());
  f.KP = StrToInt(s.txtkp.text());
  f.AGL = StrToInt(s.txtagl.text());
  f.CON = StrToInt(s.txtcon.text());
  f.HGT = StrToInt(s.txthgt.text());
  // The lists count from 0 but the model does not: the first cut entry is 1, and the first build
  // entry is -3, which puts build 0 at index 3.
  f.cut = s.cmbcut.itemIndex() + 1;
  f.build = s.cmbbuild.itemIndex() - 3;
  // Keeps the low byte and reads it as signed: 99 stays 99, -1 becomes 255 and then -1 again,
  // while 200 would turn into -56. Two typed characters stay within the range that survives
  // unchanged.
  f.rating = static_cast<int8_t>(static_cast<uint8_t>(StrToInt(s.txtrating.text()) & 0xFF));
  f.status = static_cast<int8_t>(static_cast<uint8_t>(StrToInt(s.txtstatus.text()) & 0xFF));
  return f;
}

// The texts are parsed as whole numbers and held as double for the calculation. The last argument
// to MakeTactics has no field of its own; RestOf derives it from the other three.
TTactics Tfrmmain::ReadTactics(FighterControls& s) {
  const double agg = StrToInt(s.txtagg.text());
  const double pow = StrToInt(s.txtpow.text());
  const double def = StrToInt(s.txtdef.text());
  TTactics t;
  MakeTactics(t, s.cmbstyle.itemIndex(), s.cmbtarget.itemIndex(), agg, pow, def,
              RestOf(agg, pow, def));
  return t;
}
