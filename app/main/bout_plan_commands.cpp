// File > Save Bout… and Open Bout…: the bout plan file.
#include <string>

#include "app/common/save_name.h"
#include "app/common/session.h"
#include "app/main/bout_ledger.h"
#include "app/main/input_marks.h"
#include "app/main/main_commands.h"
#include "app/main/main_window.h"
#include "app/main/recalculation.h"
#include "base/numbers.h"
#include "engine/files/atomic_write.h"
#include "engine/files/bout_plan_file.h"

namespace {

// The edits of a side with the plan's member that keeps each one's text.
constexpr std::pair<ui::Edit SideControls::*, std::string BoutPlanSide::*> kSideTexts[] = {
    {&SideControls::strength, &BoutPlanSide::strength},
    {&SideControls::speed, &BoutPlanSide::speed},
    {&SideControls::chin, &BoutPlanSide::chin},
    {&SideControls::knockoutPower, &BoutPlanSide::knockoutPower},
    {&SideControls::agility, &BoutPlanSide::agility},
    {&SideControls::conditioning, &BoutPlanSide::conditioning},
    {&SideControls::height, &BoutPlanSide::height},
    {&SideControls::rating, &BoutPlanSide::rating},
    {&SideControls::status, &BoutPlanSide::status},
    {&SideControls::aggression, &BoutPlanSide::aggression},
    {&SideControls::power, &BoutPlanSide::power},
    {&SideControls::defense, &BoutPlanSide::defense},
    {&SideControls::endurance, &BoutPlanSide::endurance},
};

constexpr std::pair<ui::ComboBox SideControls::*, int BoutPlanSide::*> kSideLists[] = {
    {&SideControls::cut, &BoutPlanSide::cut},
    {&SideControls::build, &BoutPlanSide::build},
    {&SideControls::style, &BoutPlanSide::style},
    {&SideControls::target, &BoutPlanSide::target},
};

BoutPlan planOfWindow(const MainContext& c) {
  const MainWindow& w = c.window;
  BoutPlan plan;
  for (int side = 1; side <= 2; ++side) {
    const SideControls& s = w.side(side);
    BoutPlanSide& p = plan.sides[static_cast<std::size_t>(side - 1)];
    for (auto [edit, text] : kSideTexts) p.*text = (s.*edit).text();
    for (auto [list, index] : kSideLists) p.*index = (s.*list).itemIndex();
    p.enduranceHint = s.endurance.hint();
    p.cheat = s.cheat.checked();
    const HeldDamage& damage = c.ledger.heldDamage(side);
    p.damage = damage.text;
    p.damageHint = damage.hint;
  }
  plan.rules = w.rules();
  plan.weightAdvantage = w.weightAdvantage.checked();
  plan.rounds = c.ledger.rounds();
  return plan;
}

// Puts a checked plan into the window and the bout. Nothing here can refuse: the plan was
// read whole and checked before the first field changes.
void restorePlan(MainContext& c, const BoutPlan& plan) {
  MainWindow& w = c.window;
  {
    const Recalculation::Hold hold(c.recalculation);
    w.setRules(plan.rules);
    // Professional rules fix cut and rating; the plan holds their values.
    const bool professional = plan.rules == Rules::Professional;
    w.weightAdvantage.setChecked(plan.weightAdvantage);
    c.ledger.restore(plan.rounds);
    for (int side = 1; side <= 2; ++side) {
      SideControls& s = w.side(side);
      const BoutPlanSide& p = plan.sides[static_cast<std::size_t>(side - 1)];
      s.cut.setEnabled(!professional);
      s.rating.setEnabled(!professional);
      for (auto [edit, text] : kSideTexts) (s.*edit).setText(p.*text);
      for (auto [list, index] : kSideLists) (s.*list).setItemIndex(p.*index);
      s.cheat.setChecked(p.cheat);
      c.ledger.showHeldDamage(side, p.damage, p.damageHint);
    }
  }
  c.recalculation.onInputChanged();
  // The recalculation writes the endurance in points from the percentage; after Apply the
  // field holds the round's own figure instead.
  for (int side = 1; side <= 2; ++side)
    w.side(side).endurance.setHint(plan.sides[static_cast<std::size_t>(side - 1)].enduranceHint);
}

}  // namespace

void saveBoutPlan(MainContext& c) {
  // A field that is no number stops the save before any file is asked for, naming the field.
  if (const UnusableInput input = firstUnusableInput(c.window, true); input.field) {
    c.app.showMessage(describeUnusable(input) + ": the bout cannot be saved.");
    return;
  }
  std::string name;
  if (!chooseSaveName(c.app.platform(), c.session.lastFolder, "Save Bout", kBoutPlanFilter,
                      kBoutPlanExtension, name))
    return;
  const BoutPlan plan = planOfWindow(c);
  // What cannot be opened is not written: a spent endurance leaves results the plan could
  // not bring back.
  const std::string text = encodeBoutPlan(plan);
  BoutPlan check;
  if (const FileError refused = decodeBoutPlan(text, check)) {
    c.app.showMessage("The bout cannot be saved: " + refused.message + ".");
    return;
  }
  if (const FileError error = writeFileAtomic(name, text)) {
    c.app.showMessage(error.message);
    return;
  }
  c.session.recentFiles.add(RecentKind::BoutPlan, 0, name);
}

void chooseBoutPlan(MainContext& c) {
  std::string name;
  if (!chooseOpenName(c.app.platform(), c.session.lastFolder, "Open Bout", kBoutPlanFilter, name))
    return;
  openBoutPlan(c, name);
}

bool openBoutPlan(MainContext& c, const std::string& path) {
  BoutPlan plan;
  if (const FileError error = readBoutPlanFile(path, plan)) {
    c.app.showMessage(error.message);
    return false;
  }
  restorePlan(c, plan);
  c.session.recentFiles.add(RecentKind::BoutPlan, 0, path);
  return true;
}
