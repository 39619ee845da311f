// One keystroke in the main window through the real Qt widgets (offscreen platform), from the
// key event until every widget shows the result: the edit's change, the round, its display
// and, with the Tactic Advisor open, both sides' runs written into its window. The Bout
// window is open too where the program has one.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>

#include "app/main/main_window.h"
#include "app/program.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/qt_views.h"

namespace {

// The advisor benchmark's check case: Fighter A STR 20, SPD 14, CHN 12, KP 5, AGL 14, CON 16,
// HGT 7, cut normal, build normal, rating 10 against the default Fighter B at endurance 90.
class QtBout {
 public:
  explicit QtBout(bool toolWindows) {
    prog.start();
    MainWindow& m = prog.mainWindow();
    prog.app.guard([&] {
      m.sideA.strength.setText("20");
      m.sideA.speed.setText("14");
      m.sideA.chin.setText("12");
      m.sideA.knockoutPower.setText("5");
      m.sideA.agility.setText("14");
      m.sideA.conditioning.setText("16");
      m.sideA.height.setText("7");
      m.sideA.cut.setItemIndex(1);
      m.sideA.build.setItemIndex(3);
      m.sideA.rating.setText("10");
      m.sideB.endurance.setText("90.0");
    });
    views = std::make_unique<ui::QtViews>(prog.app);
    if (toolWindows) {
      prog.app.guard([&] { m.actions.advisor->userClick(); });
      // Looked up by name: the Bout window may not be part of this build.
      if (ui::Form* bout = prog.app.findForm("frmbout")) prog.app.guard([&] { bout->show(); });
    }
    edit = qobject_cast<QLineEdit*>(views->find("frmmain")->widget("txtstr1"));
    edit->activateWindow();
    edit->setFocus();
    QApplication::processEvents();
  }
  ui::QtPlatform platform;
  Program prog{platform, {}};
  std::unique_ptr<ui::QtViews> views;
  QLineEdit* edit = nullptr;
};

// Overtypes the last digit of Strength, 20 and 21 in turn, so that every key recalculates.
void keystrokes(benchmark::State& state, bool toolWindows) {
  QtBout bout(toolWindows);
  bool one = true;
  for (auto _ : state) {
    bout.edit->setSelection(1, 1);
    QTest::keyClick(bout.edit, one ? Qt::Key_1 : Qt::Key_0);
    QApplication::processEvents();
    one = !one;
  }
  if (bout.prog.mainWindow().sideA.strength.text() != (one ? "20" : "21"))
    state.SkipWithError("the keystrokes did not reach the program");
}

void KeystrokeAdvisorOpen(benchmark::State& state) { keystrokes(state, true); }
void KeystrokeToolWindowsClosed(benchmark::State& state) { keystrokes(state, false); }

BENCHMARK(KeystrokeAdvisorOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(KeystrokeToolWindowsClosed)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
