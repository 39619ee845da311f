#include "ui/qt/qt_captions.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "ui/qt/qt_text.h"

namespace ui {

namespace {

constexpr qreal kCaptionPx = 9;
constexpr qreal kGap = 3;  // between a caption and its field

}  // namespace

QFont captionFont() {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(static_cast<int>(kCaptionPx));
  f.setHintingPreference(QFont::PreferFullHinting);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

QPointF captionOrigin(const FieldCaption& c, const QFontMetricsF& fm) {
  const QRectF a(c.anchor.x, c.anchor.y, c.anchor.w, c.anchor.h);
  const QString text = toQt(c.text);
  const qreal w = fm.horizontalAdvance(text);
  const qreal cap = fm.capHeight();
  // Capitals centred on the field's middle line; baselines on whole pixels keep text crisp.
  const qreal midBaseline = std::round(a.center().y() + cap / 2);
  switch (c.place) {
    case CaptionPlace::LeftOf:
      return {std::round(a.left() - kGap - w), midBaseline};
    case CaptionPlace::RightOf:
      return {a.right() + kGap + 2, midBaseline};
    case CaptionPlace::Below:
      return {std::round(a.center().x() - w / 2), std::round(a.bottom() + 2 + cap)};
    case CaptionPlace::Above:
      return {std::round(a.center().x() - w / 2), std::round(a.top() - kGap - fm.descent())};
    case CaptionPlace::CentredIn:
      return {std::round(a.center().x() - w / 2), midBaseline};
    case CaptionPlace::AboveLeft:
      return {a.left(), std::round(a.top() - kGap - fm.descent())};
  }
  return {};
}

void paintOutlinedCaptions(QPainter& p, const std::vector<FieldCaption>& captions) {
  const QFont font = captionFont();
  const QFontMetricsF fm(font);
  QPainterPath outline;
  for (const FieldCaption& c : captions) outline.addText(captionOrigin(c, fm), font, toQt(c.text));
  paintOutlinedText(p, outline, QColor(255, 255, 255));
}

void paintOutlinedText(QPainter& p, const QPainterPath& outline, const QColor& fill) {
  p.save();
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  // A thin dark rim first, then the letters filled from the same outlines (hinted text would
  // not line up with them); thin enough to keep the letters' counters open.
  p.strokePath(outline, QPen(QColor(0, 0, 0, 220), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.fillPath(outline, fill);
  p.restore();
}

}  // namespace ui
