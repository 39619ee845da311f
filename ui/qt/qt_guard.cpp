#include "ui/qt/qt_guard.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <exception>
#include <string>

namespace ui {

namespace {

void report(Application& app, const std::string& text) noexcept {
  try {
    app.showMessage(text);
  } catch (...) {
    qCritical("Unreported error: %s", text.c_str());
  }
}

}  // namespace

void runUserAction(Application& app, const std::function<void()>& action) noexcept {
  try {
    app.guard(action);
  } catch (const std::exception& e) {
    report(app, e.what());
  } catch (...) {
    report(app, "Unknown error");
  }
  // exit(), not quit(): quit() asks every window to close, and tool windows refuse.
  if (app.terminated()) QCoreApplication::exit(0);
}

}  // namespace ui
