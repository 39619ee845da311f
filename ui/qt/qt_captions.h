// Placement and painting of field captions, shared by the view and the background picture's
// generator so that both put a caption in the same place.
#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <vector>

#include "ui/field_caption.h"

class QColor;
class QPainter;
class QPainterPath;

namespace ui {

// The captions' font: DejaVu Sans at 9 pixels.
QFont captionFont();

// The baseline origin of a caption's text set in the font of `fm`.
QPointF captionOrigin(const FieldCaption& caption, const QFontMetricsF& fm);

// Light captions in a dark outline, legible on light and dark ground alike.
void paintOutlinedCaptions(QPainter& p, const std::vector<FieldCaption>& captions);

// Text given as glyph outlines, filled with `fill` within the captions' dark rim.
void paintOutlinedText(QPainter& p, const QPainterPath& outline, const QColor& fill);

}  // namespace ui
