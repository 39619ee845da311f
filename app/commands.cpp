/*
 * Carries out menu commands of the main form: swapping the fighters, choosing the rules, switching
 * transparency and showing the other windows. The swap and the rules change both fighters' input
 * controls first and call CalculateRound last, so the result is worked out from the finished
 * state.
 */
#include "advisor/advisor_form.h"
#include "app/about_form.h"
#include "app/capture/decision_form.h"
#include "app/main_form.h"
#include "scouters/kpscout_form.h"
#include "scouters/roundscout_form.h"

// Both texts are read before either is written; otherwise the second field would get its own text
// back.
void Tfrmmain::SwapEditTexts(ui::Edit& a, ui::Edit& b) {
  const std::string first = a.text();
  const std::string second = b.text();
  a.setText(second);
  b.setText(first);
}

void Tfrmmain::Swapfighters1Click() {
  SwapEditTexts(A.txtstr, B.txtstr);
  SwapEditTexts(A.txtspd, B.txtspd);
  SwapEditTexts(A.txtchn, B.txtchn);
  SwapEditTexts(A.txtkp, B.txtkp);
  SwapEditTexts(A.txtagl, B.txtagl);
  SwapEditTexts(A.txtcon, B.txtcon);
  SwapEditTexts(A.txthgt, B.txthgt);
  SwapEditTexts(A.txtrating, B.txtrating);
  SwapEditTexts(A.txtstatus, B.txtstatus);
  const int cut = A.cmbcut.itemIndex();
  A.cmbcut.setItemIndex(B.cmbcut.itemIndex());
  B.cmbcut.setItemIndex(cut);
  const int build = A.cmbbuild.itemIndex();
  A.cmbbuild.setItemIndex(B.cmbbuild.itemIndex());
  B.cmbbuild.setItemIndex(build);
  CalculateRound();
}

// Clearing all five items first leaves just the chosen one checked, even when it was checked
// before.
void Tfrmmain::RulesSelection(ui::MenuItem& item) {
  for (ui::MenuItem* m : {Standard1, Professional1, Amateur1, BareKnuckles1, EKO1})
    m->setChecked(false);
  item.setChecked(true);
  if (&item == Professional1) {
    A.cmbcut.setItemIndex(1);
    B.cmbcut.setItemIndex(1);
    A.cmbcut.setEnabled(false);
    B.cmbcut.setEnabled(false);
    A.txtrating.setText("12");
    B.txtrating.setText("12");
    A.txtrating.setEnabled(false);
    B.txtrating.setEnabled(false);
  } else {
    // Leaving Professional only unlocks the controls. The rating "12" and cut index 1 stay until
    // changed; the values from before are not restored.
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&A.txtrating, &B.txtrating, &A.cmbcut, &B.cmbcut})
      c->setEnabled(true);
  }
  CalculateRound();
}

void Tfrmmain::Transparency1Click() {
  // The check mark is flipped first and then read, so the menu and the five forms agree.
  Transparency1->setChecked(!Transparency1->checked());
  const bool on = Transparency1->checked();
  for (ui::Form* f :
       std::initializer_list<ui::Form*>{this, prog.frmdecision.get(), prog.frmadvisor.get(),
                                        prog.frmkpscout.get(), prog.frmround.get()})
    f->setAlphaBlend(on);
}

void Tfrmmain::DecisionCapture1Click() {
  prog.frmdecision->show();
  // Hands the focus back to the main form, so typing can go on there.
  setFocus();
}

void Tfrmmain::RoundScout1Click() { prog.frmround->show(); }
void Tfrmmain::Advisor1Click() { prog.frmadvisor->ShowAndRun(); }
void Tfrmmain::KPScouter1Click() { prog.frmkpscout->show(); }
void Tfrmmain::About1Click() { prog.frmabout->show(); }
