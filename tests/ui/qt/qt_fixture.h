#pragma once
// A started program with a Qt view of each window, in a fresh start folder that is the current
// folder while the test runs. `P` is the platform: it answers the dialogs and records the
// message boxes, and any message the test did not take fails it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "app/main/main_window.h"
#include "app/program.h"
#include "ui/qt/qt_views.h"

template <class P>
class QtProgramTest : public ::testing::Test {
 protected:
  QTemporaryDir start;
  QString previousFolder = QDir::currentPath();
  P platform;
  ui::WindowPositions* positions = nullptr;  // where the windows open; none: where designed
  std::unique_ptr<Program> prog;
  std::unique_ptr<ui::QtViews> views;
  MainWindow* m = nullptr;

  void SetUp() override {
    ASSERT_TRUE(start.isValid());
    QDir::setCurrent(start.path());
    platform.folder = start.path().toStdString();
    run();
  }
  void TearDown() override {
    for (const auto& msg : platform.takeMessages())
      ADD_FAILURE() << "unexpected message: " << msg.text;
    stop();
    QDir::setCurrent(previousFolder);
  }
  // Starts the program and its windows, as the user starting the calculator.
  void run() {
    prog = std::make_unique<Program>(platform, std::vector<std::string>{});
    prog->start();
    m = &prog->mainWindow();
    views = std::make_unique<ui::QtViews>(prog->app, positions);
    QApplication::processEvents();
  }
  void stop() {
    views.reset();
    prog.reset();
  }

  std::string path(const char* name) const { return start.filePath(name).toStdString(); }
  ui::QtFormView& view(const char* form) { return *views->find(form); }
  QWidget* window(const char* form) { return view(form).window(); }
  template <class W>
  W* widget(const char* form, const std::string& control) {
    auto* w = qobject_cast<W*>(view(form).widget(control));
    EXPECT_NE(w, nullptr) << control;
    return w;
  }
  QLineEdit* mainEdit(const std::string& name) { return widget<QLineEdit>("frmmain", name); }
  auto takeMessages() { return platform.takeMessages(); }
};
