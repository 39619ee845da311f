// The calculator's window program: the program's forms shown through Qt.
#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/qt_positions.h"
#include "ui/qt/qt_views.h"

int main(int argc, char* argv[]) {
  if (const int status = windowProgramOptions(argc, argv, std::cout, std::cerr); status >= 0)
    return status;
  QApplication qapp(argc, argv);
  // Where QSettings keeps the user's window positions.
  QApplication::setOrganizationName(QStringLiteral("Pugnet"));
  QApplication::setApplicationName(QStringLiteral("pugnet-calculator"));
  QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/pugnet-calculator.png")));
  // Only closing the main window ends the program; tool windows just hide.
  QApplication::setQuitOnLastWindowClosed(false);

  ui::QtPlatform platform;
  // Qt has removed the options it used; the rest of its options are dropped here.
  std::vector<std::string> args =
      commandOperands(std::vector<std::string>(argv + 1, argv + argc), qtOption);
  Program program(platform, std::move(args));
  try {
    program.start();
  } catch (const std::exception& e) {
    platform.showMessage(kApplicationTitle, e.what());
    return 1;
  }
  QSettings settings;
  ui::WindowPositions positions(settings);
  ui::QtViews views(program.app, &positions);
  if (program.app.terminated()) return 0;

  // PUG_SHOW=frmround,About1 opens forms or runs menu commands; PUG_GRAB=FOLDER then saves a
  // picture of every visible window there and quits (screenshots, also without a display).
  for (const std::string& name :
       ui::openNamed(program.app, qEnvironmentVariable("PUG_SHOW").toStdString()))
    std::fprintf(stderr, "PUG_SHOW: no form or menu item named %s\n", name.c_str());
  const QString grab = qEnvironmentVariable("PUG_GRAB");
  int status = 0;
  if (!grab.isEmpty()) {
    QTimer::singleShot(500, &qapp, [&] {
      const std::string error = ui::grabVisible(views, grab.toStdString());
      if (!error.empty()) {
        std::fprintf(stderr, "PUG_GRAB: %s\n", error.c_str());
        status = 1;
      }
      QApplication::exit(status);
    });
  }
  const int rc = qapp.exec();
  return status != 0 ? status : rc;
}
