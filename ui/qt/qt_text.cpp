/*
 * Converts the control layer's colours, alignments, fonts and texts into what Qt takes, and works
 * out what a typed change may leave in an edit with a length limit. The functions keep no state
 * and can be called in any order. Texts come in as std::string and pass through toQt first;
 * limitTyped alone works on QStrings from start to end.
 */
#include "ui/qt/qt_text.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace ui {

// Red is in bits 16 to 23, green in 8 to 15 and blue in the lowest eight: 0xFF8000 gives (255,
// 128, 0). Higher bits are ignored.
QColor toQColor(Color c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

Qt::Alignment toQtAlignment(Align a) {
  switch (a) {
    case Align::Center:
      return Qt::AlignHCenter;
    case Align::Right:
      return Qt::AlignRight;
    case Align::Left:
      break;
  }
  return Qt::AlignLeft;
}

QFont mapFont(const Font& f) {
  // 8 points of MS Sans Serif at 96 dpi: DejaVu Sans at 10 pixels has its height, and at nine
  // tenths of its width it has the width the captions and fields were laid out for.
  constexpr double kPixelsPerPoint = 1.25;
  constexpr int kStretch = 90;
  const QString family = toQt(f.family);
  QFont font;
  if (family == "MS Sans Serif" || family == "Trebuchet MS" || family == "Tahoma" ||
      family == "Arial" || family.isEmpty()) {
    font.setFamilies({"DejaVu Sans"});
  } else {
    font.setFamilies({family, "DejaVu Sans"});
  }
  // 8 points give 10 pixels, and 9 give 11.25, rounded to 11. Qt rejects a pixel size of zero or
  // less, hence the floor of 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.pointSize * kPixelsPerPoint))));
  font.setStretch(kStretch);
  font.setBold(f.bold);
  font.setItalic(f.italic);
  return font;
}

namespace {

QStringList splitPatterns(const QString& s) {
  QStringList out;
  for (const QString& p : s.split(QRegularExpression("[; ]"), Qt::SkipEmptyParts))
    out << p.trimmed();
  return out;
}

}  // namespace

QString qtFileFilter(const std::string& filter) {
  const QStringList parts = toQt(filter).split('|');
  QStringList out;
  // Names and patterns alternate, so a last name without patterns is dropped and an empty filter
  // gives an empty string.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString name = parts[i].trimmed();
    const QStringList patterns = splitPatterns(parts[i + 1]);
    // Qt separates patterns by blanks only.
    const QString own = " (" + patterns.join(' ') + ")";
    const qsizetype open = name.lastIndexOf('(');
    if (name.endsWith(')') && open >= 0 &&
        splitPatterns(name.mid(open + 1, name.size() - open - 2)) == patterns) {
      out << name.left(open).trimmed() + own;
    } else {
      out << name + own;
    }
  }
  return out.join(";;");
}

QString messageText(const std::string& text) {
  QString s = toQt(text);
  // The pairs go first; otherwise the next step would turn each CR LF into two line breaks.
  s.replace("\r\n", "\n");
  s.replace('\r', '\n');
  return s;
}

QString labelText(const std::string& caption) {
  const QString c = toQt(caption);
  QString out;
  out.reserve(c.size());
  for (qsizetype i = 0; i < c.size(); ++i) {
    if (c[i] == '&') {
      if (i + 1 < c.size() && c[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += c[i];
  }
  return out;
}

TypedText limitTyped(const QString& before, const QString& typed, int maxLength) {
  // The change replaced before[prefix, before.size() - suffix) by typed[prefix, typed.size() -
  // suffix).
  const qsizetype shorter = std::min(before.size(), typed.size());
  qsizetype prefix = 0;
  while (prefix < shorter && before[prefix] == typed[prefix]) ++prefix;
  // Stopping at shorter - prefix keeps a repeated character from counting in both ends: "aa" to
  // "aaa" has prefix 2, suffix 0 and one inserted.
  qsizetype suffix = 0;
  while (suffix < shorter - prefix &&
         before[before.size() - 1 - suffix] == typed[typed.size() - 1 - suffix])
    ++suffix;
  const qsizetype inserted = typed.size() - prefix - suffix;
  if (maxLength <= 0 || typed.size() <= maxLength || inserted == 0)
    return {typed, static_cast<int>(prefix + inserted)};
  // With a limit of 5, "abcd" typed into "abXYZcd" has prefix 2 and suffix 2, so room is 1: the
  // text becomes "abXcd" with the caret at 3.
  const qsizetype room = std::max<qsizetype>(0, maxLength - (prefix + suffix));
  const qsizetype take = std::min(inserted, room);
  QString text = typed.left(prefix + take) + typed.right(suffix);
  return {text, static_cast<int>(prefix + take)};
}

}  // namespace ui
