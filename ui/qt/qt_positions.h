#pragma once
#include <QPoint>
#include <QSize>
#include <optional>
#include <string>

class QSettings;

namespace ui {

// Where each window was last, by form name, in the user's settings. A window never moved
// before (the first start) has no position and opens where it was designed.
class WindowPositions {
 public:
  explicit WindowPositions(QSettings& settings) : settings_(settings) {}
  // The kept position of a window of `size`, unless it would put the window off every screen.
  std::optional<QPoint> restore(const std::string& form, QSize size) const;
  void save(const std::string& form, QPoint position);

 private:
  QSettings& settings_;
};

}  // namespace ui
