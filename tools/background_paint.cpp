/*
 * Paints the picture behind the main window, draws the controls over it for viewing, and measures
 * whether captions and controls keep clear of each other. The drawing helpers share one QPainter;
 * each sets the pen, brush or font it needs and leaves it changed for the next. paintBackground()
 * works from the back forwards: ground, cards, headings, rules, captions. Painting and checking
 * both place captions with ui::captionOrigin() and captionFont(), so layoutProblems() measures the
 * positions that were drawn.
 */
#include "background_paint.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "ui/qt/qt_captions.h"

namespace {

// Red and blue corners, as in the ring; gold for the round itself.
const QColor kCornerA(229, 72, 77);
const QColor kCornerB(62, 142, 208);
const QColor kRoundGold(224, 176, 74);
const QColor kCaptionInk(206, 212, 222);
const QColor kHeadingInk(240, 243, 247);
const QColor kLabelCyan(128, 255, 255);

constexpr qreal kHeadingPx = 11;

// Cards sit on half pixels so that their 1 px borders stay sharp.
const QRectF kCardA(4.5, 4.5, 193, 275);
const QRectF kCardB(203.5, 4.5, 193, 275);
const QRectF kCardRound(402.5, 4.5, 211, 289);
// The tactics cards are narrower: Fighter B's must stop short of the punch lines at x 392.
const QRectF kTacticsA(4.5, 285.5, 185, 159);
const QRectF kTacticsB(203.5, 285.5, 185, 159);
// Rules sit on half pixels like the card borders: a 1 px line at 31.5 fills exactly the row from
// 31 to 32.
constexpr qreal kHeaderRuleY = 31.5;
// 194.5 lies between the boxes that end at y 189 and those that start at 200; 236.5 lies between
// 221 and 240.
constexpr qreal kGroupRuleY[] = {194.5, 236.5};

QFont headingFont() {
  QFont f = captionFont();
  f.setPixelSize(static_cast<int>(kHeadingPx));
  f.setBold(true);
  return f;
}

void paintGround(QPainter& p) {
  QLinearGradient ground(0, 0, 0, kHeight);
  ground.setColorAt(0.0, QColor(38, 46, 61));
  ground.setColorAt(0.55, QColor(25, 31, 42));
  ground.setColorAt(1.0, QColor(15, 18, 25));
  p.fillRect(QRect(0, 0, kWidth, kHeight), ground);

  // A soft light from above the ring.
  QRadialGradient glow(QPointF(kWidth / 2.0, -80), 460);
  // The centre is 80 px above the picture and the radius is 460, so on the middle column the light
  // ends at y 380. The top edge gets an alpha of about 38 there, not the full 46.
  glow.setColorAt(0.0, QColor(120, 150, 200, 46));
  glow.setColorAt(1.0, QColor(120, 150, 200, 0));
  p.fillRect(QRect(0, 0, kWidth, kHeight), glow);
}

// The fill is translucent white that thins out downwards, so a card only lightens what is already
// painted under it.
void paintCard(QPainter& p, const QRectF& r) {
  QLinearGradient fill(r.topLeft(), r.bottomLeft());
  fill.setColorAt(0.0, QColor(255, 255, 255, 20));
  fill.setColorAt(1.0, QColor(255, 255, 255, 8));
  p.setPen(QPen(QColor(255, 255, 255, 34), 1));
  p.setBrush(fill);
  p.drawRoundedRect(r, 6, 6);
}

void paintRule(QPainter& p, qreal x1, qreal x2, qreal y, int alpha = 30) {
  p.setPen(QPen(QColor(255, 255, 255, alpha), 1));
  p.drawLine(QPointF(x1, y), QPointF(x2, y));
}

// A heading with a short accent bar in its corner's colour, and a rule under it.
void paintHeading(QPainter& p, const QRectF& card, const QString& text, const QColor& accent) {
  // The heights in this function are fixed and not taken from card.top(), so it suits only cards
  // that start at y 4.5, as the upper three do.
  p.setPen(Qt::NoPen);
  p.setBrush(accent);
  p.drawRoundedRect(QRectF(card.left() + 7.5, 12.5, 3, 12), 1.5, 1.5);
  p.setFont(headingFont());
  p.setPen(kHeadingInk);
  p.drawText(QPointF(card.left() + 15.5, 23), text);
  paintRule(p, card.left() + 6, card.right() - 6, kHeaderRuleY);
}

void paintColumnMark(QPainter& p, qreal centreX, const QString& text, const QColor& ink) {
  QFont f = captionFont();
  f.setBold(true);
  p.setFont(f);
  const QFontMetricsF fm(f);
  p.setPen(ink);
  // Half the text's width is taken off to centre it: 476.5 is the middle of the 41 px result box
  // at x 456. Rounding starts the text on a whole pixel.
  p.drawText(QPointF(std::round(centreX - fm.horizontalAdvance(text) / 2), 23), text);
}

void paintCaptions(QPainter& p) {
  const QFont font = captionFont();
  const QFontMetricsF fm(font);
  p.setFont(font);
  p.setPen(kCaptionInk);
  for (const Caption& c : captions())
    p.drawText(ui::captionOrigin(c, fm), QString::fromStdString(c.text));
}

// Hair rules that run from a caption to the edge of the result area.
void paintCaptionRules(QPainter& p) {
  for (const Caption& c : captions()) {
    // The captions are picked by their text, so rewording either one in the caption table drops
    // its rule without any error.
    if (c.text != "Points" && c.text != "Round Decision") continue;
    const QRectF ink = captionInk(c);
    // Moves the line to the middle of a pixel row: an ink centre of 318.3 gives 318.5.
    const qreal y = std::round(ink.center().y()) + 0.5;
    // An AboveLeft caption gets a rule on its right only; any other place gets one on both sides.
    // The 8 px gaps keep the lines off the letters.
    if (c.place == Place::AboveLeft) {
      paintRule(p, ink.right() + 8, 612, y, 40);
    } else {
      paintRule(p, 392, ink.left() - 8, y, 40);
      paintRule(p, ink.right() + 8, 612, y, 40);
    }
  }
}

}  // namespace

QFont captionFont() { return ui::captionFont(); }

QRectF captionInk(const Caption& caption) {
  const QFontMetricsF fm(captionFont());
  // tightBoundingRect() measures from a baseline that starts at 0,0, so the result is moved to the
  // point where paintCaptions() starts the text.
  return fm.tightBoundingRect(QString::fromStdString(caption.text))
      .translated(ui::captionOrigin(caption, fm));
}

QImage paintBackground() {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  // A new QImage has undefined pixels. The ground covers all of them, so it has to come before the
  // translucent layers.
  paintGround(p);

  paintCard(p, kCardA);
  paintCard(p, kCardB);
  paintCard(p, kCardRound);
  paintCard(p, kTacticsA);
  paintCard(p, kTacticsB);
  paintHeading(p, kCardA, QStringLiteral("Fighter A"), kCornerA);
  paintHeading(p, kCardB, QStringLiteral("Fighter B"), kCornerB);
  paintHeading(p, kCardRound, QStringLiteral("Round"), kRoundGold);
  paintColumnMark(p, 476.5, QStringLiteral("A"), kCornerA);
  paintColumnMark(p, 572.5, QStringLiteral("B"), kCornerB);
  for (qreal y : kGroupRuleY) {
    paintRule(p, kCardA.left() + 6, kCardA.right() - 6, y, 22);
    paintRule(p, kCardB.left() + 6, kCardB.right() - 6, y, 22);
  }
  paintRule(p, kCardRound.left() + 6, kCardRound.right() - 6, kGroupRuleY[0], 22);

  paintCaptionRules(p);
  paintCaptions(p);
  return img;
}

QImage paintCheck(const QImage& background) {
  QImage img = background.convertToFormat(QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  QFont font = captionFont();
  font.setPixelSize(11);
  p.setFont(font);
  const QFontMetricsF fm(font);
  for (const Control& c : controls()) {
    // Half a pixel comes off each side so that the 1 px outline covers the control's own pixels: a
    // box 25 wide at x 40 is drawn from 40.5 to 64.5.
    const QRectF r = QRectF(c.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    // Centres the capitals vertically. For a box 21 high at y 40 and capitals 8 high, 50.5 + 4
    // rounds to a baseline of 55.
    const qreal baseline = std::round(r.center().y() + fm.capHeight() / 2);
    if (c.kind == ControlKind::Label) {
      p.setPen(kLabelCyan);
      qreal x = r.left();
      if (c.centred) x = std::round(r.center().x() - fm.horizontalAdvance(c.text) / 2);
      p.drawText(QPointF(x, baseline), c.text);
      continue;
    }
    p.setPen(QColor(122, 122, 122));
    p.setBrush(c.kind == ControlKind::Button ? QColor(225, 225, 225) : QColor(Qt::white));
    p.drawRect(r);
    if (c.kind == ControlKind::List) {
      p.drawLine(QPointF(r.right() - 15, r.top()), QPointF(r.right() - 15, r.bottom()));
    }
    p.setPen(QColor(110, 110, 110));
    qreal x = r.left() + 3;
    if (c.kind == ControlKind::Button)
      x = std::round(r.center().x() - fm.horizontalAdvance(c.text) / 2);
    if (c.kind == ControlKind::Check) {
      p.drawRect(QRectF(r.left() + 2, r.top() + 2.5, 11, 11));
      x = r.left() + 17;
    }
    p.drawText(QPointF(x, baseline), c.text);
  }
  return img;
}

QStringList layoutProblems(const QImage& background) {
  QStringList problems;
  const std::vector<Control> all = controls();
  const std::vector<Caption> labels = captions();
  std::vector<QRectF> inks;
  inks.reserve(labels.size());
  for (const Caption& c : labels) inks.push_back(captionInk(c));

  for (size_t i = 0; i < labels.size(); ++i) {
    const QRectF& ink = inks[i];
    if (!QRectF(0, 0, kWidth, kHeight).contains(ink)) {
      problems << QStringLiteral("\"%1\" leaves the picture")
                      .arg(QString::fromStdString(labels[i].text));
    }
    // Label controls are tested too, by their whole rectangle and not by the width of their text.
    for (const Control& c : all) {
      // One clear pixel around every control.
      if (ink.intersects(QRectF(c.rect).adjusted(-1, -1, 1, 1))) {
        problems << QStringLiteral("\"%1\" touches the control at %2,%3")
                        .arg(QString::fromStdString(labels[i].text))
                        .arg(c.rect.x())
                        .arg(c.rect.y());
      }
    }
    // Starting at i + 1 reports each pair once. Growing one of the two inks by 2 px requires that
    // much room between them.
    for (size_t j = i + 1; j < labels.size(); ++j) {
      if (ink.adjusted(-2, -2, 2, 2).intersects(inks[j])) {
        problems << QStringLiteral("\"%1\" touches \"%2\"")
                        .arg(QString::fromStdString(labels[i].text),
                             QString::fromStdString(labels[j].text));
      }
    }
  }

  // The labels draw light cyan text with no ground of their own.
  for (const Control& c : all) {
    if (c.kind != ControlKind::Label) continue;
    int brightest = 0;
    // QRect's bottom() and right() are the last pixels inside, hence the <=. A label must lie
    // within the image for pixel() to be valid.
    for (int y = c.rect.top(); y <= c.rect.bottom(); ++y) {
      for (int x = c.rect.left(); x <= c.rect.right(); ++x) {
        brightest = std::max(brightest, qGray(background.pixel(x, y)));
      }
    }
    // The maximum decides, so a single light pixel is enough to report a label. qGray() weighs
    // red, green and blue 11:16:5: the ground's top colour 38,46,61 gives 45 and passes, while
    // kRoundGold gives 176 and would not.
    if (brightest > 70) {
      problems << QStringLiteral("the label at %1,%2 stands on ground of grey %3")
                      .arg(c.rect.x())
                      .arg(c.rect.y())
                      .arg(brightest);
    }
  }
  return problems;
}
