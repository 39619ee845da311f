// Painting of the built-in background picture and of the check picture that shows the
// controls standing on it.
#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QStringList>

#include "background_layout.h"

QFont captionFont();

// The ink rectangle of a caption as it is painted.
QRectF captionInk(const Caption& caption);

QImage paintBackground();

// Draws the controls with their default texts over a copy of `background`.
QImage paintCheck(const QImage& background);

// captions that touch a control or another caption, and labels standing on light ground.
QStringList layoutProblems(const QImage& background);
