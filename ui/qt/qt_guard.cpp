#include "ui/qt/qt_guard.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <exception>

namespace ui {

void runUserAction(Application& app, const std::function<void()>& action) noexcept {
  try {
    action();
  } catch (const std::exception& e) {
    qCritical("Unreported error: %s", e.what());
  } catch (...) {
    qCritical("Unreported error");
  }
  // exit(), not quit(): quit() asks every window to close, and tool windows refuse.
  if (app.terminated()) QCoreApplication::exit(0);
}

}  // namespace ui
