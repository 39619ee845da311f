// File > Save Bout…, Open Bout…, Share Bout… and Open Bout Link…: the bout plan as a file
// and as a link.
#include <algorithm>
#include <cctype>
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
#include "engine/files/bout_link.h"
#include "engine/files/bout_plan_file.h"
#include "engine/files/settings_file.h"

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

// A field that is no number stops a save or a share before anything is asked for, naming
// the field; `verb` is "saved" or "shared".
bool inputsUsable(MainContext& c, const char* verb) {
  if (const UnusableInput input = firstUnusableInput(c.window, true); input.field) {
    c.app.showMessage(describeUnusable(input) + ": the bout cannot be " + verb + ".");
    return false;
  }
  return true;
}

// The window's plan as text, or empty when it could not be opened again: a spent endurance
// leaves results the plan could not bring back. What cannot be opened is not written.
std::string checkedPlanText(MainContext& c, const char* verb) {
  std::string text = encodeBoutPlan(planOfWindow(c));
  BoutPlan check;
  if (const FileError refused = decodeBoutPlan(text, check)) {
    c.app.showMessage("The bout cannot be " + std::string(verb) + ": " + refused.message + ".");
    return {};
  }
  return text;
}

bool isWebAddress(const std::string& address) {
  auto startsWith = [&](std::string_view scheme) {
    if (address.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    return true;
  };
  if (!startsWith("https://") && !startsWith("http://")) return false;
  return std::none_of(address.begin(), address.end(),
                      [](char ch) { return static_cast<unsigned char>(ch) <= ' '; });
}

// Where the link leads: the page's own address in the page; on the desktop the build's, else
// the one the user gave, asked for once and kept beside settings.dat. Empty when the user
// gives none.
std::string shareAddress(MainContext& c) {
  if (std::string own = c.app.platform().pageAddress(); !own.empty()) return own;
  if (std::string built = PUG_SHARE_ADDRESS; !built.empty()) return built;
  if (std::string kept = readShareAddressFile(c.session.startFolder); isWebAddress(kept))
    return kept;
  std::string given = c.app.platform().inputBox(
      "Share Bout", "The address of the calculator's web page, where the link leads:", "");
  given.erase(0, given.find_first_not_of(" \t"));
  given.erase(given.find_last_not_of(" \t") + 1);
  if (given.empty()) return {};
  given = given.substr(0, given.find('#'));
  if (!isWebAddress(given)) {
    c.app.showMessage("\"" + given +
                      "\" is no web address: the page's address begins with https://.");
    return {};
  }
  if (const FileError error = writeShareAddressFile(c.session.startFolder, given))
    c.app.showMessage(error.message);
  return given;
}

}  // namespace

void saveBoutPlan(MainContext& c) {
  if (!inputsUsable(c, "saved")) return;
  std::string name;
  if (!chooseSaveName(c.app.platform(), c.session.lastFolder, "Save Bout", kBoutPlanFilter,
                      kBoutPlanExtension, name))
    return;
  const std::string text = checkedPlanText(c, "saved");
  if (text.empty()) return;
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

void shareBout(MainContext& c) {
  if (!inputsUsable(c, "shared")) return;
  const std::string text = checkedPlanText(c, "shared");
  if (text.empty()) return;
  const std::string address = shareAddress(c);
  if (address.empty()) return;
  ui::Platform& platform = c.app.platform();
  const std::string link = boutLink(address, platform.deflateRaw(text));
  if (platform.shareLink("Pugnet bout", link) == ui::LinkShared::Copied)
    c.app.showMessage("The link to this bout is on the clipboard.");
}

void chooseBoutLink(MainContext& c) {
  const std::string link =
      c.app.platform().inputBox("Open Bout Link", "The link to the bout (or its #bout= part):", "");
  if (link.find_first_not_of(" \t\r\n") == std::string::npos) return;
  openBoutLink(c, link);
}

bool openBoutLink(MainContext& c, const std::string& link) {
  ui::Platform& platform = c.app.platform();
  BoutPlan plan;
  const Inflater inflate = [&platform](std::string_view data, std::size_t limit, std::string& out) {
    return platform.inflateRaw(data, limit, out);
  };
  if (const FileError error = decodeBoutLink(link, inflate, plan)) {
    c.app.showMessage(error.message);
    return false;
  }
  // A link is no file: Recent Files stays as it is.
  restorePlan(c, plan);
  return true;
}
