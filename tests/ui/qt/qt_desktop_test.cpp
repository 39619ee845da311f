// What a desktop user expects of the Qt windows: files dropped onto them, the Recent Files
// menu following its list, and window positions kept between runs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "app/main/main_window.h"
#include "app/program.h"
#include "engine/files/atomic_write.h"
#include "engine/files/fighter_file.h"
#include "tests/ui/qt/qt_environment.h"
#include "tests/ui/qt/qt_fixture.h"
#include "ui/headless/headless_platform.h"
#include "ui/qt/qt_positions.h"
#include "ui/qt/qt_views.h"

namespace {

// The program on the headless platform with Qt views; the window positions live in a settings
// file of the test's own.
class QtDesktop : public QtProgramTest<ui::HeadlessPlatform> {
 protected:
  std::unique_ptr<QSettings> settings;
  std::unique_ptr<ui::WindowPositions> keptPositions;

  void SetUp() override {
    settings = std::make_unique<QSettings>(start.filePath("positions.ini"), QSettings::IniFormat);
    keptPositions = std::make_unique<ui::WindowPositions>(*settings);
    positions = keptPositions.get();
    QtProgramTest::SetUp();
  }
  void writeFighter(const char* name, double strength) {
    Fighter f = m->sideA.readFighter();
    f.strength = strength;
    const auto bytes = encodeFighter(f);
    ASSERT_EQ(writeFileAtomic(path(name), std::string(bytes.begin(), bytes.end())).message, "");
  }
  // A file dragged from a file manager and let go over the middle of `target`.
  void dropFile(QWidget* target, const std::string& file) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file))});
    data.setText(QUrl::fromLocalFile(QString::fromStdString(file)).toString());
    const QPointF at = target->rect().center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_TRUE(drop.isAccepted());
    QApplication::processEvents();
  }
};

TEST_F(QtDesktop, AFighterFileDroppedOnAFieldLoadsIntoThatFieldsSide) {
  writeFighter("joe.ftr", 19);
  // Over an edit, whose own drop would insert the file's name as text.
  dropFile(mainEdit("txtstr2"), path("joe.ftr"));
  EXPECT_EQ(m->sideB.strength.text(), "19");
  EXPECT_EQ(mainEdit("txtstr2")->text(), "19");
  EXPECT_EQ(m->sideA.strength.text(), "14");

  dropFile(mainEdit("txtchn1"), path("joe.ftr"));
  EXPECT_EQ(m->sideA.strength.text(), "19");
  EXPECT_EQ(m->actions.recentFiles->items().front()->caption(), "&1 joe.ftr (Fighter A)");
}

TEST_F(QtDesktop, TheRecentFilesMenuFollowsItsListEvenWhenAnEntryRemovesItself) {
  QAction* recent = view("frmmain").action("RecentFiles1");
  ASSERT_NE(recent, nullptr);
  ASSERT_NE(recent->menu(), nullptr);
  EXPECT_FALSE(recent->isEnabled());
  EXPECT_TRUE(recent->menu()->actions().isEmpty());

  writeFighter("a.ftr", 18);
  prog->session.recentFiles.add(RecentKind::Fighter, 1, path("a.ftr"));
  prog->session.recentFiles.add(RecentKind::Fighter, 2, path("gone.ftr"));
  EXPECT_TRUE(recent->isEnabled());
  ASSERT_EQ(recent->menu()->actions().size(), 2);
  EXPECT_EQ(recent->menu()->actions()[0]->text(), "&1 gone.ftr (Fighter B)");

  // The vanished entry's own action is triggered and rebuilds the menu under it.
  view("frmmain").action("Recent1")->trigger();
  QApplication::processEvents();
  const auto messages = platform.takeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "\"gone.ftr\" no longer exists and has been removed from Recent Files.");
  ASSERT_EQ(recent->menu()->actions().size(), 1);
  EXPECT_EQ(recent->menu()->actions()[0]->text(), "&1 a.ftr (Fighter A)");

  view("frmmain").action("Recent1")->trigger();
  EXPECT_EQ(m->sideA.strength.text(), "18");
  EXPECT_EQ(mainEdit("txtstr1")->text(), "18");
}

TEST_F(QtDesktop, AMovedWindowOpensWhereItWasLeft) {
  QWidget* main = view("frmmain").window();
  const QPoint designed(m->left, m->top);
  EXPECT_EQ(main->pos(), designed);  // the first start
  main->move(designed + QPoint(37, 21));
  QApplication::processEvents();
  stop();

  run();
  EXPECT_EQ(view("frmmain").window()->pos(), designed + QPoint(37, 21));
}

TEST_F(QtDesktop, APositionOffEveryScreenFallsBackToTheDesignedOne) {
  stop();
  for (const QPoint far : {QPoint(-30000, 40), QPoint(50, 30000), QPoint(-5000, -5000)}) {
    settings->setValue("windows/frmmain/pos", far);
    run();
    EXPECT_EQ(view("frmmain").window()->pos(), QPoint(m->left, m->top)) << far.x() << far.y();
    stop();
  }
  run();
}

}  // namespace
