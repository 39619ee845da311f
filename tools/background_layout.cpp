#include "background_layout.h"

namespace bg {
namespace {

// Fighter B's block is Fighter A's moved this far right.
constexpr int kBlockShift = 200;

constexpr int kRowH = 21;
constexpr int kResultLeftX = 456;
constexpr int kResultMidX = 500;
constexpr int kResultRightX = 552;
constexpr int kResultRowY[] = {40, 72, 104, 136, 168, 200, 232, 264};

struct BlockField {
  ControlKind kind;
  QRect rect;
  QString text;
  QString caption;
  Place place;
};

std::vector<BlockField> fighterBlock() {
  using K = ControlKind;
  using P = Place;
  return {
      {K::Edit, {40, 40, 25, kRowH}, "14", "STR", P::kLeftOf},
      {K::Edit, {40, 72, 25, kRowH}, "12", "SPD", P::kLeftOf},
      {K::Edit, {40, 104, 25, kRowH}, "10", "CHN", P::kLeftOf},
      {K::Edit, {160, 40, 25, kRowH}, "0", "KP", P::kLeftOf},
      {K::Edit, {160, 72, 25, kRowH}, "13", "AGL", P::kLeftOf},
      {K::Edit, {160, 104, 25, kRowH}, "15", "CND", P::kLeftOf},
      {K::Edit, {160, 136, 25, kRowH}, "5", "HGT", P::kLeftOf},
      {K::List, {40, 136, 65, kRowH}, "low", "CUT", P::kLeftOf},
      {K::List, {40, 168, 84, kRowH}, "very heavy", "Build", P::kLeftOf},
      {K::Result, {160, 168, 33, kRowH}, "70", "Total", P::kLeftOf},
      {K::Result, {40, 200, 41, kRowH}, "146", "Weight", P::kBelow},
      {K::Result, {96, 200, 41, kRowH}, "140", "Weight Min", P::kBelow},
      {K::Result, {152, 200, 41, kRowH}, "146.1", "No Round", P::kBelow},
      {K::Edit, {48, 240, 25, kRowH}, "0", "Rating", P::kBelow},
      {K::Edit, {104, 240, 25, kRowH}, "0", "Status", P::kBelow},
      {K::Result, {160, 240, 33, kRowH}, "0", "AP Loss", P::kBelow},
      {K::Edit, {48, 304, 25, kRowH}, "6", "AGG", P::kAbove},
      {K::Edit, {104, 304, 25, kRowH}, "6", "POW", P::kAbove},
      {K::Edit, {160, 304, 25, kRowH}, "8", "DEF", P::kAbove},
      {K::List, {48, 336, 89, kRowH}, "straight", "Style", P::kLeftOf},
      {K::List, {48, 368, 89, kRowH}, "opportunity", "Target", P::kLeftOf},
      {K::Edit, {48, 400, 41, kRowH}, "100.0", "Current Endurance", P::kRightOf},
      {K::Check, {48, 424, 65, 17}, "Cheat", "", P::kLeftOf},
  };
}

struct ResultRow {
  QString caption;
  QString left, middle, right;
  ControlKind middleKind;  // kLabel: the middle column is empty on this row
};

std::vector<ResultRow> resultRows() {
  using K = ControlKind;
  return {
      {"End Dam", "6.9", "+0.0", "6.9", K::Result},
      {"Fatigue", "1.5", "+0.0%", "1.5", K::Result},
      {"Next Rnd", "95.0", "Apply", "95.0", K::Button},
      {"Stun Dam", "6.9", "Back", "6.9", K::Button},
      {"Stun/Chin", "0.69", "", "0.69", K::Label},
      {"Cut%", "7.0", "", "7.0", K::Label},
      {"Damage", "0", "", "0", K::Label},
      {"Punch%", "52", "", "52", K::Label},
  };
}

// Rows whose caption stands left of the panel; the rest stand between the columns.
constexpr int kRowsCaptionedLeft = 5;

QRect resultRect(int x, int row, int w = 41) { return {x, kResultRowY[row], w, kRowH}; }

const QRect kPunches1{392, 328, 220, 13};
const QRect kPunches2{392, 344, 220, 13};
const QRect kDecision{384, 392, 226, 13};

}  // namespace

std::vector<Control> controls() {
  std::vector<Control> out;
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

std::vector<Caption> captions() {
  std::vector<Caption> out;
  for (int shift : {0, kBlockShift}) {
    for (const BlockField& f : fighterBlock()) {
      if (!f.caption.isEmpty()) out.push_back({f.caption, f.rect.translated(shift, 0), f.place});
    }
  }
  const std::vector<ResultRow> rows = resultRows();
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    if (i < kRowsCaptionedLeft) {
      out.push_back({rows[i].caption, resultRect(kResultLeftX, i), Place::kLeftOf});
    } else {
      // The gap between the two columns.
      const int leftEnd = kResultLeftX + 41;
      out.push_back({rows[i].caption,
                     QRect(leftEnd, kResultRowY[i], kResultRightX - leftEnd, kRowH),
                     Place::kCentredIn});
    }
  }
  out.push_back({"Points", kPunches1, Place::kAboveLeft});
  out.push_back({"Round Decision", kDecision, Place::kAbove});
  return out;
}

}  // namespace bg
