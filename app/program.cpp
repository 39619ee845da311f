#include "app/program.h"

#include "advisor/advisor_form.h"
#include "app/about_form.h"
#include "app/capture/decision_form.h"
#include "app/main_form.h"
#include "scouters/kpscout_form.h"
#include "scouters/roundscout_form.h"
#include "storage/archive_form.h"

Program::Program(ui::Platform& p, std::vector<std::string> a)
    : app(p), platform(p), args(std::move(a)) {}

Program::~Program() = default;

void Program::start() {
  app.title = kApplicationTitle;
  frmmain = std::make_unique<Tfrmmain>(*this);
  app.setMainForm(frmmain.get());
  frmmain->FormCreate();
  frmabout = std::make_unique<Tfrmabout>(*this);
  frmdecision = std::make_unique<Tfrmdecision>(*this);
  frmround = std::make_unique<Tfrmround>(*this);
  frmadvisor = std::make_unique<Tfrmadvisor>(*this);
  frmkpscout = std::make_unique<Tfrmkpscout>(*this);
  frmarchive = std::make_unique<Tfrmarchive>(*this);
  frmmain->show();
  // The load's recalculation writes into the tool windows, so it waits until they exist.
  app.guard([this] { frmmain->LoadCommandLineFighter(); });
}
