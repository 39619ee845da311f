/*
 * Lays out a small window with the opponent's figures on the left, your own on the right, the
 * damages and the speed guess below them and three results at the bottom. A change to any of the
 * eleven inputs runs calculate(), which hands the texts and list positions to ScoutKp unparsed and
 * shows what comes back. The window keeps no figures of its own: the controls are the state, and
 * the results stand until a run with usable input replaces them.
 */
#include "scouters/kpscout_form.h"

#include <string>
#include <vector>

#include "scouters/kpscout_calc.h"
#include "scouters/scout_tables_calc.h"

namespace {

std::vector<std::string> Items(const auto& names) { return {names.begin(), names.end()}; }

// A caption is 13 high and a field 21, so a shift of (21 - 13) / 2 = 4 centres the caption beside
// its field.
ui::Rect Caption(int x, int y, int w) { return {x, y + 4, w, 13}; }
ui::Rect Field(int x, int y, int w = 40) { return {x, y, w, 21}; }

constexpr int kLeft = 8, kRight = 216, kMiddle = 112;
constexpr int kRow = 16, kStep = 24;
constexpr int kDamageRow = 128, kResultRow = 228;

}  // namespace

// The texts given to the boxes here are samples. No handler is attached yet, so the results 22.0,
// 28.0 and 2.0 are fixed texts and not calculated.
Tfrmkpscout::Tfrmkpscout(Program& p)
    : ui::Form(p.app, "frmkpscout"),
      prog(p),
      lblagg(this, "lblagg", Caption(kLeft, kRow, 72), "Their AGG"),
      lblpow(this, "lblpow", Caption(kLeft, kRow + kStep, 72), "Their POW"),
      lbltarget(this, "lbltarget", Caption(kLeft, kRow + 2 * kStep, 60), "Target"),
      lblend1(this, "lblend1", Caption(kLeft, kRow + 3 * kStep, 60), "Endurance"),
      txtagg(this, "txtagg", Field(kLeft + 80, kRow), "4.0"),
      txtpow(this, "txtpow", Field(kLeft + 80, kRow + kStep), "8.0"),
      cmbtarget1(this, "cmbtarget1", Field(kLeft + 64, kRow + 2 * kStep, 100),
                 Items(scout::kScoutTargetNames)),
      cmbend1(this, "cmbend1", Field(kLeft + 64, kRow + 3 * kStep, 130),
              Items(scout::kEnduranceDescriptors)),
      lblchn(this, "lblchn", Caption(kRight, kRow, 72), "Your CHN"),
      lblagl(this, "lblagl", Caption(kRight, kRow + kStep, 72), "Your AGL"),
      lbldef(this, "lbldef", Caption(kRight, kRow + 2 * kStep, 72), "Your DEF"),
      lblend2(this, "lblend2", Caption(kRight, kRow + 3 * kStep, 60), "Endurance"),
      txtchn(this, "txtchn", Field(kRight + 80, kRow), "10.0"),
      txtagl(this, "txtagl", Field(kRight + 80, kRow + kStep), "15.0"),
      txtdef(this, "txtdef", Field(kRight + 80, kRow + 2 * kStep), "8"),
      cmbend2(this, "cmbend2", Field(kRight + 64, kRow + 3 * kStep, 130),
              Items(scout::kEnduranceDescriptors)),
      lblend(this, "lblend", Caption(kMiddle, kDamageRow, 100), "Endurance Dam"),
      lblstun(this, "lblstun", Caption(kMiddle, kDamageRow + kStep, 100), "Stun Dam"),
      lblspd(this, "lblspd", Caption(kMiddle, kDamageRow + 2 * kStep, 100), "SPD Guess"),
      txtend(this, "txtend", Field(kMiddle + 112, kDamageRow, 48), "11.4"),
      txtstun(this, "txtstun", Field(kMiddle + 112, kDamageRow + kStep, 48), "14.5"),
      txtspd(this, "txtspd", Field(kMiddle + 112, kDamageRow + 2 * kStep, 48), "15.0"),
      Bevel1(this, "Bevel1", {kLeft, 212, 410, 2}),
      lblstr(this, "lblstr", Caption(kMiddle, kResultRow, 104), "Scouted STR"),
      lblstr3kp(this, "lblstr3kp", Caption(kMiddle, kResultRow + kStep, 104), "Scouted STR+3KP"),
      lblkp(this, "lblkp", Caption(kMiddle, kResultRow + 2 * kStep, 104), "Derived KP"),
      txtstr(this, "txtstr", Field(kMiddle + 112, kResultRow, 48), "22.0"),
      txtstr3kp(this, "txtstr3kp", Field(kMiddle + 112, kResultRow + kStep, 48), "28.0"),
      txtkp(this, "txtkp", Field(kMiddle + 112, kResultRow + 2 * kStep, 48), "2.0") {
  setCaption("KP Scouter");
  clientWidth = 426;
  clientHeight = 316;
  left = 260;
  top = 180;
  color = ui::clWhite;
  borderIcons = {true, true, false};
  stayOnTop = true;
  setAlphaBlendValue(120);

  for (ui::Label* l : {&lblagg, &lblpow, &lbltarget, &lblend1, &lblchn, &lblagl, &lbldef, &lblend2,
                       &lblend, &lblstun, &lblspd, &lblstr, &lblstr3kp, &lblkp}) {
    l->font.bold = true;
    l->font.italic = true;
    l->parentFont = false;
  }
  // Four characters hold a value such as "15.0". The two damage boxes are left out and get no
  // limit here.
  for (ui::Edit* e : {&txtagg, &txtpow, &txtchn, &txtagl, &txtdef, &txtspd}) e->maxLength = 4;

  // Tab goes down the opponent's column, then yours, then the damages and the guess, numbered 0 to
  // 10.
  ui::Control* order[] = {&txtagg, &txtpow,  &cmbtarget1, &cmbend1, &txtchn, &txtagl,
                          &txtdef, &cmbend2, &txtend,     &txtstun, &txtspd};
  int tab = 0;
  for (ui::Control* c : order) c->tabOrder = tab++;
  for (ui::Edit* e : {&txtstr, &txtstr3kp, &txtkp}) {
    e->readOnly = true;
    e->tabOrder = -1;
  }

  for (ui::ComboBox* c : {&cmbtarget1, &cmbend1, &cmbend2}) {
    // The first entry is selected before the handler is attached, so building the window does not
    // start a calculation.
    c->setItemIndex(0);
    c->onChange = [this] { calculate(); };
  }
  // The three result boxes get no handler, so the writes in calculate() do not start it again.
  for (ui::Edit* e : {&txtagg, &txtpow, &txtchn, &txtagl, &txtdef, &txtend, &txtstun, &txtspd})
    e->onChange = [this] { calculate(); };
}

void Tfrmkpscout::calculate() {
  // Filled by position: the first eight values are all texts, so two swapped ones would still
  // compile and give wrong results.
  const scout::KpScoutInput in{txtagg.text(),       txtpow.text(),      txtchn.text(),
                               txtagl.text(),       txtdef.text(),      txtend.text(),
                               txtstun.text(),      txtspd.text(),      cmbtarget1.itemIndex(),
                               cmbend1.itemIndex(), cmbend2.itemIndex()};
  const auto r = scout::ScoutKp(in);
  // While a text is no number, as can happen in the middle of typing, the former results stay on
  // show.
  if (!r) return;
  txtstr.setText(r->str);
  txtstr3kp.setText(r->str3kp);
  txtkp.setText(r->kp);
}
