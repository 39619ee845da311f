#include "app/advisor/advisor_window.h"

#include "base/numbers.h"
#include "engine/advisor/search.h"

namespace {

// One row of a block: its caption, and the external names of caption and result per side.
struct RowLayout {
  int y, captionWidth, resultX;
  const char* caption;
  const char* names[2][2];  // [side][caption, result]
};

constexpr RowLayout kRowLayout[AdvisorWindow::kRows] = {
    {48, 108, 136, "Most APs gained from:", {{"Label2", "lbl1"}, {"Label9", "lbla"}}},
    {64, 76, 104, "Most AGL from:", {{"Label3", "lbl2"}, {"Label10", "lblb"}}},
    {80,
     229,
     257,
     "Most efficient tactic (against their current tactic):",
     {{"Label4", "lbl3"}, {"Label11", "lblc"}}},
    {96,
     300,
     328,
     "Most efficient round winning tactic (against their current tactic):",
     {{"Label5", "lbl4"}, {"Label12", "lbld"}}},
    {112,
     228,
     256,
     "Minimum tactic that can KO 1/1/18 (most AGL):",
     {{"Label7", "lbl6"}, {"Label14", "lblf"}}},
    {128,
     300,
     328,
     "Most aggressive tactic that can KO their most stun efficient line:",
     {{"Label6", "lbl5"}, {"Label13", "lble"}}},
};

// Fighter B's block stands 152 pixels below Fighter A's.
constexpr int kBlockOffset = 152;
constexpr int kResultWidth = 120;

ui::Rect at(int x, int y, int w) { return {x, y, w, 13}; }

AdvisorWindow::Row makeRow(ui::Form* f, int block, int row) {
  const RowLayout& r = kRowLayout[row];
  const int y = r.y + kBlockOffset * block;
  return {ui::Label(f, r.names[block][0], at(24, y, r.captionWidth), r.caption),
          ui::Label(f, r.names[block][1], at(r.resultX, y, kResultWidth), "")};
}

// Controls register as they are made: heading, then caption and result row by row.
AdvisorWindow::Block makeBlock(ui::Form* f, int block) {
  return {ui::Label(f, block == 0 ? "Label1" : "Label8", at(24, 16 + kBlockOffset * block, 60),
                    block == 0 ? "Fighter A" : "Fighter B"),
          {makeRow(f, block, 0), makeRow(f, block, 1), makeRow(f, block, 2), makeRow(f, block, 3),
           makeRow(f, block, 4), makeRow(f, block, 5)}};
}

}  // namespace

AdvisorWindow::AdvisorWindow(ui::Application& app, AdvisorInputs& inputs)
    : ui::Form(app, "frmadvisor"),
      inputs_(inputs),
      blocks_{makeBlock(this, 0), makeBlock(this, 1)} {
  setCaption("Tactic Advisor");
  clientWidth = 486;
  clientHeight = 313;
  color = ui::kWhite;
  borderStyle = ui::BorderStyle::Single;
  borderIcons = {true, true, false};
  stayOnTop = true;
  setAlphaBlendValue(120);

  for (Block& b : blocks_) {
    b.heading.font.bold = true;
    b.heading.parentFont = false;
    b.rows[kRows - 1].caption.setVisible(false);
  }
}

void AdvisorWindow::run(const Fighter& advised, const Fighter& opponent, int side) {
  const int other = side == 1 ? 2 : 1;
  const Tactics current = inputs_.tactics(other);
  const std::string ownText = inputs_.enduranceText(side == 1 ? 1 : 2);
  const std::string oppText = inputs_.enduranceText(other);
  if (classifyNumberText(inputs_.enduranceText(1)) != NumberText::Number ||
      classifyNumberText(inputs_.enduranceText(2)) != NumberText::Number)
    return;
  const double eOwn = Ext(parseDouble(ownText)) / 100;
  const double eOpp = Ext(parseDouble(oppText)) / 100;
  // The formulas divide by both fractions and take a root of them: an exhausted fighter
  // ends the run quietly, as it stops the round's calculation.
  if (!(eOwn > 0) || !(eOpp > 0)) return;

  const Advice advice = searchTactics(advised, opponent, current, eOwn, eOpp);
  if (side != 1 && side != 2) {
    app().showMessage("error calling advisor");
    return;
  }
  const std::array<std::string, kResults> texts = adviceTexts(advice);
  Block& b = block(side);
  for (int i = 0; i < kResults; ++i)
    b.rows[static_cast<std::size_t>(i)].result.setCaption(texts[static_cast<std::size_t>(i)]);
}

void AdvisorWindow::showAndRun() {
  show();
  const Fighter a = inputs_.fighter(1);
  const Fighter b = inputs_.fighter(2);
  run(a, b, 1);
  run(b, a, 2);
}
