/*
 * Carries out main window commands: swapping the fighters, choosing the rules, toggling
 * transparency and sorting a dropped file by its extension. Swapping and rule selection change the
 * input controls first and call recalculate() last, so the final round comes from the finished
 * state. dropActionFor touches no window and just tells its caller which action fits.
 */
#include <cctype>

#include "app/main/main_commands.h"
#include "app/main/main_window.h"
#include "app/main/recalculation.h"
#include "engine/files/atomic_write.h"

namespace {

// Both texts are read before either is written, or the first setText would lose one of them.
void swapTexts(ui::Edit& a, ui::Edit& b) {
  const std::string first = a.text();
  const std::string second = b.text();
  a.setText(second);
  b.setText(first);
}

void swapSelections(ui::ComboBox& a, ui::ComboBox& b) {
  const int first = a.itemIndex();
  a.setItemIndex(b.itemIndex());
  b.setItemIndex(first);
}

}  // namespace

// Moves the fighter's figures, cut and build; tactics, endurance and the cheat box stay with their
// side.
void swapFighters(MainContext& c) {
  SideControls& a = c.window.sideA;
  SideControls& b = c.window.sideB;
  // Each text change recalculates at once, with the sides half swapped in between.
  for (auto field :
       {&SideControls::strength, &SideControls::speed, &SideControls::chin,
        &SideControls::knockoutPower, &SideControls::agility, &SideControls::conditioning,
        &SideControls::height, &SideControls::rating, &SideControls::status})
    swapTexts(a.*field, b.*field);
  swapSelections(a.cut, b.cut);
  swapSelections(a.build, b.build);
  c.recalculation.recalculate();
}

void selectRules(MainContext& c, Rules rules) {
  MainWindow& w = c.window;
  // Comes before the rating texts below: changing them recalculates at once, and that reads the
  // rules from the window.
  w.setRules(rules);
  SideControls& a = w.sideA;
  SideControls& b = w.sideB;
  if (rules == Rules::Professional) {
    a.cut.setItemIndex(1);
    b.cut.setItemIndex(1);
    a.cut.setEnabled(false);
    b.cut.setEnabled(false);
    a.rating.setText("12");
    b.rating.setText("12");
    a.rating.setEnabled(false);
    b.rating.setEnabled(false);
  } else {
    // Unlocks the inputs but keeps the values Professional put there, such as rating 12.
    for (ui::Control* ctl :
         std::initializer_list<ui::Control*>{&a.rating, &b.rating, &a.cut, &b.cut})
      ctl->setEnabled(true);
  }
  c.recalculation.recalculate();
}

void toggleTransparency(MainContext& c, const std::vector<ui::Form*>& others) {
  ui::MenuItem& item = *c.window.actions.transparency;
  item.setChecked(!item.checked());
  c.window.setAlphaBlend(item.checked());
  for (ui::Form* f : others) f->setAlphaBlend(item.checked());
}

DropAction dropActionFor(const std::string& path, int x) {
  std::string ext = extensionOf(path);
  // tolower is undefined for negative char values, hence the cast; ".FTR" then matches ".ftr".
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (ext == ".ftr") return x < kSideBoundary ? DropAction::FighterA : DropAction::FighterB;
  if (ext == ".pugbout") return DropAction::BoutPlan;
  return DropAction::Background;
}
