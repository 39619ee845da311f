/*
 * Lays out two blocks of caption and result labels from one table, and fills each block with the
 * texts of a tactic search for that fighter against the other's line. showAndRun and refresh take
 * one request and call run for side 1, then side 2. run either searches at once and writes the
 * texts, or hands the search to searchAway under a ticket, in which case adviceArrived writes them
 * later. That second path shares pending_, arrived_ and tickets_, which hold answers back until
 * each side with a search out has its latest one.
 */
#include "app/advisor/advisor_window.h"

#include "app/common/field_help.h"
#include "base/numbers.h"
#include "engine/advisor/search.h"

namespace {

// One row of a block: its caption, and the external names of caption and result per side.
struct RowLayout {
  int y, captionWidth, resultX;
  const char* caption;
  const char* names[2][2];  // [side][caption, result]
};

// Rows stand in screen order, which is also the order of the result texts, while the external
// names do not follow it: the fifth row is lbl6 and the hidden sixth is lbl5. resultX is the left
// edge 24 plus captionWidth plus a gap of 4, so 24 + 108 + 4 = 136 in the first row.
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

namespace {

// What each field means to a player (What's This and screen readers).
constexpr FieldHelp kFieldHelp[] = {
    // Tactic Advisor: the suggestions for each fighter.
    {"lbl1", "Fighter A: most APs gained",
     "The tactic line that gains Fighter A the most ability points."},
    {"lbl2", "Fighter A: most AGL", "The tactic line that gives Fighter A the most agility."},
    {"lbl3", "Fighter A: most efficient tactic",
     "Fighter A's most efficient tactic line against Fighter B's current tactics."},
    {"lbl4", "Fighter A: most efficient winning tactic",
     "Fighter A's most efficient line that wins the round against Fighter B's current tactics."},
    {"lbl5", "Fighter A: most aggressive KO line",
     "Fighter A's most aggressive line that can knock out Fighter B's most stun-efficient line."},
    {"lbl6", "Fighter A: minimum KO tactic",
     "Fighter A's smallest tactic line that can knock out a 1/1/18 defence."},
    {"lbla", "Fighter B: most APs gained",
     "The tactic line that gains Fighter B the most ability points."},
    {"lblb", "Fighter B: most AGL", "The tactic line that gives Fighter B the most agility."},
    {"lblc", "Fighter B: most efficient tactic",
     "Fighter B's most efficient tactic line against Fighter A's current tactics."},
    {"lbld", "Fighter B: most efficient winning tactic",
     "Fighter B's most efficient line that wins the round against Fighter A's current tactics."},
    {"lble", "Fighter B: most aggressive KO line",
     "Fighter B's most aggressive line that can knock out Fighter A's most stun-efficient line."},
    {"lblf", "Fighter B: minimum KO tactic",
     "Fighter B's smallest tactic line that can knock out a 1/1/18 defence."},
};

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
    // Hiding the caption is enough: the result label beside it starts empty, and showTexts stops
    // at kResults, one row short of it.
    b.rows[kRows - 1].caption.setVisible(false);
  }
  applyFieldHelp(*this, kFieldHelp);
}

void AdvisorWindow::run(const AdvisorRequest& request, int side) {
  const int other = side == 1 ? 2 : 1;
  const AdvisorRequest::Side& own = request.side(side);
  const AdvisorRequest::Side& opp = request.side(other);
  // Only the opponent's line is needed, so an unusable line on the side's own part does not stop
  // this run.
  if (!opp.tactics) throw ConvertError(opp.tacticsError);
  // Both texts are checked before either is parsed; one that is not a number ends the run with the
  // old results still shown.
  if (classifyNumberText(request.side(1).enduranceText) != NumberText::Number ||
      classifyNumberText(request.side(2).enduranceText) != NumberText::Number)
    return;
  // A text of 85 becomes the fraction 0.85; the division is done in Ext before the result is
  // stored as a double.
  const double eOwn = Ext(parseDouble(own.enduranceText)) / 100;
  const double eOpp = Ext(parseDouble(opp.enduranceText)) / 100;
  // The formulas divide by both fractions and take a root of them: an exhausted fighter
  // ends the run quietly, as it stops the round's calculation.
  if (!(eOwn > 0) || !(eOpp > 0)) return;

  if (side != 1 && side != 2) {
    // Reported where the search would end; nothing is shown.
    searchTactics(own.fighter, opp.fighter, *opp.tactics, eOwn, eOpp);
    app().showMessage("error calling advisor");
    return;
  }
  if (searchAway) {
    const std::size_t s = static_cast<std::size_t>(side - 1);
    // The ticket is stored before the search is handed over, so an answer given within that call
    // is already recognised. Tickets 1 and 2 for the two sides become 3 and 4 on a rerun, after
    // which an answer to 1 no longer matches; an answer still held for the old ticket is dropped
    // here as well.
    pending_[s] = ++tickets_;
    arrived_[s].reset();
    searchAway(side, tickets_, AdviceJob{own.fighter, opp.fighter, *opp.tactics, eOwn, eOpp});
    return;
  }
  showTexts(side, adviceTexts(searchTactics(own.fighter, opp.fighter, *opp.tactics, eOwn, eOpp)));
}

void AdvisorWindow::showTexts(int side, const std::array<std::string, kResults>& texts) {
  Block& b = block(side);
  for (int i = 0; i < kResults; ++i)
    b.rows[static_cast<std::size_t>(i)].result.setCaption(texts[static_cast<std::size_t>(i)]);
}

void AdvisorWindow::adviceArrived(int side, std::uint32_t ticket,
                                  const std::array<std::string, kResults>& texts,
                                  const std::string& error) {
  if (side != 1 && side != 2) return;
  const std::size_t s = static_cast<std::size_t>(side - 1);
  if (ticket == 0 || pending_[s] != ticket) return;
  arrived_[s] = Answer{texts, error};
  for (std::size_t i = 0; i < 2; ++i)
    if (pending_[i] && !arrived_[i]) return;
  // The shared state is emptied before anything can throw, so an error leaves the window no longer
  // searching and ready for new tickets. If side 1 carries an error, side 2's answer is discarded
  // with it; if only side 2 does, side 1's texts are already shown.
  std::array<std::optional<Answer>, 2> answers;
  answers.swap(arrived_);
  pending_ = {};
  for (std::size_t i = 0; i < 2; ++i) {
    if (!answers[i]) continue;
    if (!answers[i]->error.empty()) throw FloatError(answers[i]->error);
    showTexts(static_cast<int>(i) + 1, answers[i]->texts);
  }
}

void AdvisorWindow::showAndRun() {
  // Shown before the fields are read, so the window is open even when the request or a run throws.
  // A throw from side 1's run also skips side 2.
  show();
  const AdvisorRequest request = inputs_.request(std::nullopt);
  run(request, 1);
  run(request, 2);
}

void AdvisorWindow::refresh(const Fighter& preparedA, const Fighter& preparedB) {
  if (!visible()) return;
  const AdvisorRequest request = inputs_.request(std::array{preparedA, preparedB});
  run(request, 1);
  run(request, 2);
}
