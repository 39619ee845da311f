#include "ui/qt/qt_positions.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <algorithm>

#include "ui/qt/qt_text.h"

namespace ui {

namespace {

QString keyOf(const std::string& form) { return QStringLiteral("windows/") + toQt(form) + "/pos"; }

// A window the user can still take hold of: enough of its top strip (the title bar) lies on
// one screen.
bool reachable(const QRect& frame) {
  const QRect strip(frame.topLeft(), QSize(frame.width(), std::min(frame.height(), 30)));
  const int needed = std::min(frame.width(), 60);
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect on = screen->availableGeometry().intersected(strip);
    if (on.width() >= needed && on.height() > 0) return true;
  }
  return false;
}

}  // namespace

std::optional<QPoint> WindowPositions::restore(const std::string& form, QSize size) const {
  const QVariant kept = settings_.value(keyOf(form));
  if (!kept.isValid() || !kept.canConvert<QPoint>()) return std::nullopt;
  const QPoint at = kept.toPoint();
  if (!reachable(QRect(at, size))) return std::nullopt;
  return at;
}

void WindowPositions::save(const std::string& form, QPoint position) {
  settings_.setValue(keyOf(form), position);
}

}  // namespace ui
