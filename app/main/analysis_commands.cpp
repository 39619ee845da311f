#include "app/main/main_commands.h"
#include "app/main/main_window.h"
#include "app/main/recalculation.h"
#include "base/numbers.h"
#include "engine/analysis/analyse.h"

void analyseFighter(MainContext& c, int side) {
  const SideControls& s = c.window.side(side);
  // A field that is no whole number throws to the guard, which shows its message instead.
  const Fighter f = s.readFighter();
  c.app.showMessage(analyseFighter(f, c.recalculation.apLoss(side)));
}
