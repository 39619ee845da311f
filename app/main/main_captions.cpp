/*
 * Produces the captions of the main window, each a text with a rectangle and a place relative to
 * it. One table describes Fighter A's block and is walked twice, the second time shifted right for
 * Fighter B; the result rows follow from parallel arrays, then two single captions. The rectangles
 * repeat the literal positions of the controls in main_window.cpp, so a field moved there needs
 * the same change here.
 */
#include "app/main/main_captions.h"

#include <iterator>
#include <string>

namespace {

using P = ui::CaptionPlace;

// Fighter B's block is Fighter A's moved this far right.
constexpr int kBlockShift = 200;
constexpr int kRowH = 21;

struct BlockCaption {
  const char* text;
  ui::Rect field;  // Fighter A's
  P place;
};

constexpr BlockCaption kFighterBlock[] = {
    {"STR", {40, 40, 25, kRowH}, P::LeftOf},
    {"SPD", {40, 72, 25, kRowH}, P::LeftOf},
    {"CHN", {40, 104, 25, kRowH}, P::LeftOf},
    {"KP", {160, 40, 25, kRowH}, P::LeftOf},
    {"AGL", {160, 72, 25, kRowH}, P::LeftOf},
    {"CND", {160, 104, 25, kRowH}, P::LeftOf},
    {"HGT", {160, 136, 25, kRowH}, P::LeftOf},
    {"CUT", {40, 136, 65, kRowH}, P::LeftOf},
    {"Build", {40, 168, 84, kRowH}, P::LeftOf},
    {"Total", {160, 168, 33, kRowH}, P::LeftOf},
    {"Weight", {40, 200, 41, kRowH}, P::Below},
    {"Weight Min", {96, 200, 41, kRowH}, P::Below},
    {"No Round", {152, 200, 41, kRowH}, P::Below},
    {"Rating", {48, 240, 25, kRowH}, P::Below},
    {"Status", {104, 240, 25, kRowH}, P::Below},
    {"AP Loss", {160, 240, 33, kRowH}, P::Below},
    {"AGG", {48, 304, 25, kRowH}, P::Above},
    {"POW", {104, 304, 25, kRowH}, P::Above},
    {"DEF", {160, 304, 25, kRowH}, P::Above},
    {"Style", {48, 336, 89, kRowH}, P::LeftOf},
    {"Target", {48, 368, 89, kRowH}, P::LeftOf},
    {"Current Endurance", {48, 400, 41, kRowH}, P::RightOf},
};

// The results panel: Fighter A's column, the gap before Fighter B's column, and the rows.
constexpr int kResultLeftX = 456;
constexpr int kResultWidth = 41;
constexpr int kResultRightX = 552;
constexpr int kResultRowY[] = {40, 72, 104, 136, 168, 200, 232, 264};
// Paired by index with kResultRowY. The loop below takes its length from this array, so a name
// added without a matching y would read past the end of the other.
constexpr const char* kResultRows[] = {"End Dam",   "Fatigue", "Next Rnd", "Stun Dam",
                                       "Stun/Chin", "Cut%",    "Damage",   "Punch%"};
// Rows whose caption stands left of the panel; the rest stand between the columns.
constexpr int kRowsCaptionedLeft = 5;

}  // namespace

std::vector<ui::FieldCaption> mainWindowCaptions() {
  std::vector<ui::FieldCaption> out;
  for (int shift : {0, kBlockShift}) {
    for (const BlockCaption& c : kFighterBlock) {
      ui::Rect r = c.field;
      r.x += shift;
      out.push_back({c.text, r, c.place});
    }
  }
  for (int i = 0; i < static_cast<int>(std::size(kResultRows)); ++i) {
    if (i < kRowsCaptionedLeft) {
      out.push_back(
          {kResultRows[i], {kResultLeftX, kResultRowY[i], kResultWidth, kRowH}, P::LeftOf});
    } else {
      // The gap runs from the left column's right edge, 456 + 41 = 497, to the right column at
      // 552, so the caption is centred in 55 pixels. "Cut%", at index 5, is the first row to land
      // here.
      const int gapX = kResultLeftX + kResultWidth;
      out.push_back(
          {kResultRows[i], {gapX, kResultRowY[i], kResultRightX - gapX, kRowH}, P::CentredIn});
    }
  }
  out.push_back({"Points", {392, 328, 220, 13}, P::AboveLeft});
  out.push_back({"Round Decision", {384, 392, 226, 13}, P::Above});
  return out;
}
