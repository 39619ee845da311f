#include "advisor/advisor_form.h"

Tfrmadvisor::Tfrmadvisor(Program& p) : ui::Form(p.app, "frmadvisor"), prog(p) {
  setCaption("Tactic Advisor");
  color = ui::clWhite;
  clientWidth = 486;
  clientHeight = 313;
  stayOnTop = true;
  setAlphaBlendValue(120);
}

void Tfrmadvisor::RunTacticAdvisor(const TFighter&, const TFighter&, int) {}

void Tfrmadvisor::ShowAndRun() { show(); }
