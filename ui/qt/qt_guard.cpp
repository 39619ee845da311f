#include "ui/qt/qt_guard.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <exception>
#include <string>

namespace ui {

namespace {

void Report(Application& app, const std::string& text) noexcept {
  try {
    app.showMessage(text);
  } catch (...) {
    qCritical("Unreported error: %s", text.c_str());
  }
}

}  // namespace

void RunUserAction(Application& app, const std::function<void()>& action) noexcept {
  try {
    app.guard(action);
  } catch (const std::exception& e) {
    Report(app, e.what());
  } catch (...) {
    Report(app, "Unknown error");
  }
  // exit(), not quit(): quit() asks every window to close, and tool windows refuse.
  if (app.terminated()) QCoreApplication::exit(0);
}

}  // namespace ui
