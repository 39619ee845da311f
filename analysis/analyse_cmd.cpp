/*
 * Both menu commands run one routine on their own side's controls; all fields are read before the
 * analysis is built and shown.
 */
#include "analysis/analyse_cmd.h"

#include "analysis/analyse.h"
#include "app/main_form.h"
#include "model/numbers.h"

void ShowFighterAnalysis(ui::Application& app, FighterControls& side) {
  const TFighter f = Tfrmmain::ReadFighter(side);
  const int apLoss = StrToInt(side.txtaploss.text());
  app.showMessage(AnalyseFighter(f, apLoss));
}

void Tfrmmain::Analysefighter11Click() { ShowFighterAnalysis(app(), A); }
void Tfrmmain::Analysefighter21Click() { ShowFighterAnalysis(app(), B); }
