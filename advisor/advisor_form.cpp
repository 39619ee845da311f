/*
 * Lays out two blocks of advice labels, one per fighter, and fills them from a tactic search.
 * Opening the window reads both fighters once, then makes two runs with the roles swapped, so each
 * fighter is advised against the other. Each run reads the opponent's tactics and both endurance
 * fields afresh from the main form, passes them to the search, and writes the finished texts to
 * its side's labels. A run that ends early leaves the old captions standing.
 */
#include "advisor/advisor_form.h"

#include "advisor/search.h"
#include "app/main_form.h"
#include "model/numbers.h"

namespace {

ui::Rect At(int x, int y, int w) { return {x, y, w, 13}; }

// Fighter B's block stands 152 pixels below Fighter A's.
constexpr int kB = 152;
// The widest row starts at 328 and so ends at 448, inside the client width of 486; Fighter B's
// last row ends at 128 + 152 + 13 = 293, inside the height of 313.
constexpr int kResultWidth = 120;

}  // namespace

Tfrmadvisor::Tfrmadvisor(Program& p)
    : ui::Form(p.app, "frmadvisor"),
      prog(p),
      Label1(this, "Label1", At(24, 16, 60), "Fighter A"),
      Label2(this, "Label2", At(24, 48, 108), "Most APs gained from:"),
      lbl1(this, "lbl1", At(136, 48, kResultWidth), ""),
      Label3(this, "Label3", At(24, 64, 76), "Most AGL from:"),
      lbl2(this, "lbl2", At(104, 64, kResultWidth), ""),
      Label4(this, "Label4", At(24, 80, 229),
             "Most efficient tactic (against their current tactic):"),
      lbl3(this, "lbl3", At(257, 80, kResultWidth), ""),
      Label5(this, "Label5", At(24, 96, 300),
             "Most efficient round winning tactic (against their current tactic):"),
      lbl4(this, "lbl4", At(328, 96, kResultWidth), ""),
      Label7(this, "Label7", At(24, 112, 228), "Minimum tactic that can KO 1/1/18 (most AGL):"),
      lbl6(this, "lbl6", At(256, 112, kResultWidth), ""),
      Label6(this, "Label6", At(24, 128, 300),
             "Most aggressive tactic that can KO their most stun efficient line:"),
      lbl5(this, "lbl5", At(328, 128, kResultWidth), ""),
      Label8(this, "Label8", At(24, 16 + kB, 60), "Fighter B"),
      Label9(this, "Label9", At(24, 48 + kB, 108), "Most APs gained from:"),
      lbla(this, "lbla", At(136, 48 + kB, kResultWidth), ""),
      Label10(this, "Label10", At(24, 64 + kB, 76), "Most AGL from:"),
      lblb(this, "lblb", At(104, 64 + kB, kResultWidth), ""),
      Label11(this, "Label11", At(24, 80 + kB, 229),
              "Most efficient tactic (against their current tactic):"),
      lblc(this, "lblc", At(257, 80 + kB, kResultWidth), ""),
      Label12(this, "Label12", At(24, 96 + kB, 300),
              "Most efficient round winning tactic (against their current tactic):"),
      lbld(this, "lbld", At(328, 96 + kB, kResultWidth), ""),
      Label14(this, "Label14", At(24, 112 + kB, 228),
              "Minimum tactic that can KO 1/1/18 (most AGL):"),
      lblf(this, "lblf", At(256, 112 + kB, kResultWidth), ""),
      Label13(this, "Label13", At(24, 128 + kB, 300),
              "Most aggressive tactic that can KO their most stun efficient line:"),
      lble(this, "lble", At(328, 128 + kB, kResultWidth), "") {
  setCaption("Tactic Advisor");
  clientWidth = 486;
  clientHeight = 313;
  color = ui::clWhite;
  borderStyle = ui::BorderStyle::Single;
  borderIcons = {true, true, false};
  stayOnTop = true;
  setAlphaBlendValue(120);

  for (ui::Label* heading : {&Label1, &Label8}) {
    heading->font.bold = true;
    heading->parentFont = false;
  }
  // These two rows get no result, because results() leaves out lbl5 and lble.
  Label6.setVisible(false);
  Label13.setVisible(false);
}

// The order must match AdviceTexts, since the two arrays are paired by index; lbl6 therefore comes
// fifth. Any side but 1 yields Fighter B's block, so the caller rules out bad values first.
std::array<ui::Label*, 5> Tfrmadvisor::results(int side) {
  if (side == 1) return {&lbl1, &lbl2, &lbl3, &lbl4, &lbl6};
  return {&lbla, &lblb, &lblc, &lbld, &lblf};
}

void Tfrmadvisor::RunTacticAdvisor(const TFighter& advised, const TFighter& opponent, int side) {
  Tfrmmain& m = *prog.frmmain;
  // The tactics are the opponent's: advising side 1 reads Fighter B's.
  const TTactics current = side == 1 ? m.ReadTacticsB() : m.ReadTacticsA();

  const std::string& ownText = (side == 1 ? m.A : m.B).txtend.text();
  const std::string& oppText = (side == 1 ? m.B : m.A).txtend.text();
  // Both fields are tested whichever side is advised, so one unreadable entry stops both runs
  // before StrToFloat sees it.
  if (ClassifyNumberText(m.A.txtend.text()) != ntNumber ||
      ClassifyNumberText(m.B.txtend.text()) != ntNumber)
    return;
  // The fields hold percentages: 80 becomes the fraction 0.8.
  const double eOwn = Ext(StrToFloat(ownText)) / 100;
  const double eOpp = Ext(StrToFloat(oppText)) / 100;
  // The formulas divide by both fractions and take a root of them: an exhausted fighter ends the
  // run quietly, as it stops the round's calculation.
  if (!(eOwn > 0) || !(eOpp > 0)) return;

  const TAdvice advice = SearchTactics(advised, opponent, current, eOwn, eOpp);
  // This test comes after the early returns, so a bad side value is reported only when both
  // endurance fields are usable.
  if (side != 1 && side != 2) {
    app().showMessage("error calling advisor");
    return;
  }
  const std::array<std::string, 5> texts = AdviceTexts(advice);
  const std::array<ui::Label*, 5> labels = results(side);
  for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->setCaption(texts[i]);
}

// The window is shown before anything is read, so it is already open when a run ends early.
void Tfrmadvisor::ShowAndRun() {
  show();
  Tfrmmain& m = *prog.frmmain;
  const TFighter a = m.ReadFighterA();
  const TFighter b = m.ReadFighterB();
  RunTacticAdvisor(a, b, 1);
  RunTacticAdvisor(b, a, 2);
}
