// Painting of the built-in background picture and of the check picture that shows the
// controls standing on it.
#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QStringList>

#include "background_layout.h"

namespace bg {

QFont CaptionFont();

// The ink rectangle of a caption as it is painted.
QRectF CaptionInk(const Caption& caption);

QImage PaintBackground();

// Draws the controls with their default texts over a copy of `background`.
QImage PaintCheck(const QImage& background);

// Captions that touch a control or another caption, and labels standing on light ground.
QStringList LayoutProblems(const QImage& background);

}  // namespace bg
