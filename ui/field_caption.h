#pragma once
#include <string>

#include "ui/controls.h"

namespace ui {

// Where a field's caption stands relative to its anchor rectangle.
enum class CaptionPlace {
  LeftOf,     // right-aligned, ending a gap left of the anchor, centred vertically
  RightOf,    // starting a gap right of the anchor, centred vertically
  Below,      // centred under the anchor
  Above,      // centred over the anchor
  CentredIn,  // centred both ways in the anchor
  AboveLeft,  // over the anchor, starting at its left edge
};

// A caption a form's design places beside a field. It is no control: the view draws it over
// the form's picture while the form shows its captions.
struct FieldCaption {
  std::string text;
  Rect anchor;
  CaptionPlace place;
};

}  // namespace ui
