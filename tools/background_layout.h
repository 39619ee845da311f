// The main window's controls and the captions drawn into its built-in background picture.
#pragma once

#include <QRect>
#include <QString>
#include <vector>

namespace bg {

inline constexpr int kWidth = 618;
inline constexpr int kHeight = 446;

enum class ControlKind { Edit, Result, List, Check, Button, Label };

struct Control {
  ControlKind kind;
  QRect rect;
  QString text;          // default text, shown only in the check picture
  bool centred = false;  // text centred in the rectangle (the decision label)
};

// Where a caption stands relative to its anchor rectangle.
enum class Place {
  kLeftOf,     // right-aligned, ending a gap left of the anchor, centred vertically
  kRightOf,    // starting a gap right of the anchor, centred vertically
  kBelow,      // centred under the anchor
  kAbove,      // centred over the anchor
  kCentredIn,  // centred both ways in the anchor
  kAboveLeft,  // over the anchor, starting at its left edge
};

struct Caption {
  QString text;
  QRect anchor;
  Place place;
};

std::vector<Control> controls();
std::vector<Caption> captions();

}  // namespace bg
