/*
 * Builds the flat list of rectangles and default texts that describes the main window's controls,
 * and passes on the program's own captions. controls() lays down one fighter's block twice, then
 * adds the round's table row by row and the three text labels. The list is built anew on each
 * call, so no state is shared and no order of calls is needed. Positions are pixels in the kWidth
 * by kHeight picture.
 */
#include "background_layout.h"

#include "app/main/main_captions.h"

namespace {

// Fighter B's block is Fighter A's moved this far right.
constexpr int kBlockShift = 200;

constexpr int kRowH = 21;
// Outer boxes are 41 wide and middle ones 49, so the columns span 456-497, 500-549 and 552-593,
// with 3 px between them.
constexpr int kResultLeftX = 456;
constexpr int kResultMidX = 500;
constexpr int kResultRightX = 552;
// One entry per row of resultRows(). The row index is not checked, so a ninth row there needs a
// ninth entry here.
constexpr int kResultRowY[] = {40, 72, 104, 136, 168, 200, 232, 264};

struct BlockField {
  ControlKind kind;
  QRect rect;
  QString text;
};

// Written in Fighter A's coordinates. Both blocks take their kinds, sizes and texts from here, so
// an edit changes both fighters.
std::vector<BlockField> fighterBlock() {
  using K = ControlKind;
  return {
      {K::Edit, {40, 40, 25, kRowH}, "14"},           {K::Edit, {40, 72, 25, kRowH}, "12"},
      {K::Edit, {40, 104, 25, kRowH}, "10"},          {K::Edit, {160, 40, 25, kRowH}, "0"},
      {K::Edit, {160, 72, 25, kRowH}, "13"},          {K::Edit, {160, 104, 25, kRowH}, "15"},
      {K::Edit, {160, 136, 25, kRowH}, "5"},          {K::List, {40, 136, 65, kRowH}, "low"},
      {K::List, {40, 168, 84, kRowH}, "very heavy"},  {K::Result, {160, 168, 33, kRowH}, "70"},
      {K::Result, {40, 200, 41, kRowH}, "146"},       {K::Result, {96, 200, 41, kRowH}, "140"},
      {K::Result, {152, 200, 41, kRowH}, "146.1"},    {K::Edit, {48, 240, 25, kRowH}, "0"},
      {K::Edit, {104, 240, 25, kRowH}, "0"},          {K::Result, {160, 240, 33, kRowH}, "0"},
      {K::Edit, {48, 304, 25, kRowH}, "6"},           {K::Edit, {104, 304, 25, kRowH}, "6"},
      {K::Edit, {160, 304, 25, kRowH}, "8"},          {K::List, {48, 336, 89, kRowH}, "straight"},
      {K::List, {48, 368, 89, kRowH}, "opportunity"}, {K::Edit, {48, 400, 41, kRowH}, "100.0"},
      {K::Check, {48, 424, 65, 17}, "Cheat"},
  };
}

struct ResultRow {
  QString left, middle, right;
  ControlKind middleKind;  // kLabel: the middle column is empty on this row
};

std::vector<ResultRow> resultRows() {
  using K = ControlKind;
  return {
      {"6.9", "+0.0", "6.9", K::Result},
      {"1.5", "+0.0%", "1.5", K::Result},
      {"95.0", "Apply", "95.0", K::Button},
      {"6.9", "Back", "6.9", K::Button},
      {"0.69", "", "0.69", K::Label},
      {"7.0", "", "7.0", K::Label},
      {"0", "", "0", K::Label},
      {"52", "", "52", K::Label},
  };
}

QRect resultRect(int x, int row, int w = 41) { return {x, kResultRowY[row], w, kRowH}; }

const QRect kPunches1{392, 328, 220, 13};
const QRect kPunches2{392, 344, 220, 13};
const QRect kDecision{384, 392, 226, 13};

}  // namespace

std::vector<Control> controls() {
  std::vector<Control> out;
  // Only x moves: the edit at 40,40 appears again at 240,40.
  for (int shift : {0, kBlockShift}) {
    for (const BlockField& f : fighterBlock()) {
      out.push_back({f.kind, f.rect.translated(shift, 0), f.text});
    }
  }
  out.push_back({ControlKind::Check, {448, 424, 130, 17}, "Enable Weight Adv."});
  const std::vector<ResultRow> rows = resultRows();
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const ResultRow& r = rows[i];
    out.push_back({ControlKind::Result, resultRect(kResultLeftX, i), r.left});
    out.push_back({ControlKind::Result, resultRect(kResultRightX, i), r.right});
    // Buttons are 25 high instead of kRowH, so they cannot use resultRect(). A Label row adds no
    // middle control at all.
    if (r.middleKind == ControlKind::Button) {
      out.push_back({ControlKind::Button, {kResultMidX, kResultRowY[i], 49, 25}, r.middle});
    } else if (r.middleKind != ControlKind::Label) {
      out.push_back({r.middleKind, resultRect(kResultMidX, i, 49), r.middle});
    }
  }
  out.push_back({ControlKind::Label, kPunches1, "28 of 54 - 8 pp, 12 jabs, 8 rights - 80 points"});
  out.push_back({ControlKind::Label, kPunches2, "28 of 54 - 8 pp, 12 jabs, 8 rights - 80 points"});
  out.push_back({ControlKind::Label, kDecision, "Round is a 10-10 tie", true});
  return out;
}

std::vector<Caption> captions() { return mainWindowCaptions(); }
