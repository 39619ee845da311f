// The Qt view driven through its real widgets: typing, choosing, clicking, the menu and the
// window commands, each entering the control layer once.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsEffect>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWhatsThis>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/bout/bout_window.h"
#include "app/decision_capture/decision_capture_window.h"
#include "app/main/bout_ledger.h"
#include "app/main/main_window.h"
#include "app/program.h"
#include "tests/ui/qt/qt_environment.h"
#include "tests/ui/qt/qt_fixture.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/qt_views.h"

namespace {

// Qt's platform with every dialog replaced: message boxes are recorded, and a question, a file
// or an input dialog fails the test, as none of these tests asks for one.
class RecordingPlatform : public ui::QtPlatform {
 public:
  struct Message {
    std::string caption, text;
  };
  std::vector<Message> messages;
  // The fixture sets this to the test's start folder before it creates the program, so any
  // platform given to QtProgramTest needs a member of this name.
  std::string folder;

  // Returns at once, where a real box would block the test until somebody closed it.
  void showMessage(const std::string& caption, const std::string& text) override {
    messages.push_back({caption, text});
  }
  bool askYesNo(const std::string& caption, const std::string&) override {
    ADD_FAILURE() << "unexpected question " << caption;
    // The same answer as No, so the code that asked goes on without doing what it asked about.
    return false;
  }
  bool openDialog(const ui::FileDialogOptions& options, std::string&) override {
    ADD_FAILURE() << "unexpected open dialog " << options.title;
    return false;
  }
  bool saveDialog(const ui::FileDialogOptions& options, std::string&) override {
    ADD_FAILURE() << "unexpected save dialog " << options.title;
    return false;
  }
  bool pictureDialog(const ui::FileDialogOptions& options, std::string&) override {
    ADD_FAILURE() << "unexpected picture dialog " << options.title;
    return false;
  }
  std::string inputBox(const std::string& caption, const std::string&,
                       const std::string& initial) override {
    ADD_FAILURE() << "unexpected input box " << caption;
    // What a cancelled input box returns, so the caller goes on as if the user had backed out.
    return initial;
  }
  std::string currentFolder() override { return folder; }

  // Empties the list as it returns it. The fixture's teardown fails the test for whatever is left,
  // so a message a test expects has to be taken.
  std::vector<Message> takeMessages() { return std::exchange(messages, {}); }
};

// Counts the runs of a handler, keeping what it did.
std::shared_ptr<int> countRuns(ui::Handler& handler) {
  // Shared between the handler, which stays in the control, and the test, which reads it; neither
  // has to outlive the other.
  auto n = std::make_shared<int>(0);
  // The capture copies the old handler before the assignment replaces it, so the wrapper calls the
  // original and not itself.
  handler = [n, inner = handler] {
    // Counted before the inner handler runs, so a run that throws, or one that triggers the same
    // handler again, is included.
    ++*n;
    // A control without a handler holds an empty one, and calling that would throw.
    if (inner) inner();
  };
  return n;
}

bool waitFor(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  // Asked once more after the loop, so a condition that came true during the last batch of events
  // counts even if the time is up.
  return done();
}

// The program on Qt's own platform, its dialogs recorded.
class QtView : public QtProgramTest<RecordingPlatform> {
 protected:
  void trigger(const char* menuItem) {
    QAction* a = view("frmmain").action(menuItem);
    // A failed ASSERT leaves this helper but not the test that called it, which carries on with
    // the command not run.
    ASSERT_NE(a, nullptr) << menuItem;
    a->trigger();
  }
  // Selects the whole text and types over it, key by key.
  void typeOver(QLineEdit* e, const char* keys) {
    e->setFocus();
    // With the text selected, the first key replaces it in one edit. Clearing the field first
    // would be a change of its own and would add a run to the counts the tests check.
    e->selectAll();
    QTest::keyClicks(e, keys);
  }
};

TEST_F(QtView, TypingRunsTheChangeHandlerOnceAndShowsTheResults) {
  auto runs = countRuns(m->sideA.knockoutPower.onChange);
  const std::string totalBefore = m->sideA.statTotal.text();
  typeOver(mainEdit("txtkp1"), "5");
  EXPECT_EQ(*runs, 1);
  EXPECT_EQ(m->sideA.knockoutPower.text(), "5");
  // The new total need only differ from the old one; the next two lines then check that the
  // widgets show what the controls hold.
  EXPECT_NE(m->sideA.statTotal.text(), totalBefore);
  EXPECT_EQ(mainEdit("txttotal1")->text().toStdString(), m->sideA.statTotal.text());
  EXPECT_EQ(mainEdit("txtstunchin1")->text().toStdString(), m->sideA.stunChin.text());
}

TEST_F(QtView, ARangeCorrectionAppearsInTheWidgetWithoutASecondUserEvent) {
  // Strength has a lower bound of 1: the handler for "0" sets the text to "1", which runs the
  // handler again from within the first run.
  auto runs = countRuns(m->sideA.strength.onChange);
  typeOver(mainEdit("txtstr1"), "0");
  // The typed "0" and the program's nested "1": no third run from the widget's update.
  EXPECT_EQ(*runs, 2);
  EXPECT_EQ(m->sideA.strength.text(), "1");
  EXPECT_EQ(mainEdit("txtstr1")->text(), "1");
}

TEST_F(QtView, TypingStopsAtTheTypedLengthButProgramTextsStayWhole) {
  auto runs = countRuns(m->sideA.strength.onChange);
  typeOver(mainEdit("txtstr1"), "123");
  EXPECT_EQ(mainEdit("txtstr1")->text(), "12");
  EXPECT_EQ(m->sideA.strength.text(), "12");
  EXPECT_EQ(*runs, 2);  // the refused third key runs nothing

  // A text set by the program may be longer than typing allows; it reaches the widget whole, all
  // seven characters.
  prog->app.guard([&] { m->sideA.endurance.setText("100.000"); });
  QLineEdit* end = mainEdit("txtend1");
  EXPECT_EQ(end->text(), "100.000");
  end->setFocus();
  // Moves the cursor to the end without selecting, so that Backspace removes one character and not
  // the whole text.
  end->end(false);
  QTest::keyClick(end, Qt::Key_Backspace);
  EXPECT_EQ(m->sideA.endurance.text(), "100.00");
  // The limit compares with the six characters there now, not with the seven the program had set,
  // so the character just deleted cannot be typed back.
  QTest::keyClick(end, Qt::Key_1);
  EXPECT_EQ(m->sideA.endurance.text(), "100.00");  // still over the limit: no growth
}

TEST_F(QtView, AConversionErrorFromTypedTextShowsOneMessageWithTheTitle) {
  // Two keys: "1" converts and passes silently, then "1." fails. One message therefore means one
  // for the failing key and none for the other.
  typeOver(mainEdit("txtstr1"), "1.");
  const auto messages = takeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Varnel's Pugnet Calculator v1.6.7");
  EXPECT_EQ(messages[0].text, "'1.' is not a valid integer value");
  // The rejected text stays in the field for the user to correct; it is not put back to the last
  // good value.
  EXPECT_EQ(mainEdit("txtstr1")->text(), "1.");
}

TEST_F(QtView, AnyOtherErrorIsReportedAtTheWidgetInsteadOfEscapingIntoQt) {
  // Qt does not support exceptions thrown through its event delivery, so the view has to catch
  // this one before it leaves the click. The message shown is the exception's own text.
  m->back.onClick = [] { throw std::logic_error("broken handler"); };
  QTest::mouseClick(widget<QPushButton>("frmmain", "Button2"), Qt::LeftButton);
  const auto messages = takeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "broken handler");
}

TEST_F(QtView, ChoosingAListItemRunsTheHandlerOnceButProgramSelectionsRunNothing) {
  auto styleRuns = countRuns(m->sideA.style.onChange);
  auto* style = widget<QComboBox>("frmmain", "cmbstyle1");
  style->setFocus();
  // Goes through the combo box's own key handling, as a user's choice does; setting the index from
  // the test would count as a program selection.
  QTest::keyClick(style, Qt::Key_Down);
  EXPECT_EQ(*styleRuns, 1);
  EXPECT_EQ(m->sideA.style.itemIndex(), 1);

  auto cutRuns = countRuns(m->sideB.cut.onChange);
  trigger("Professional1");
  auto* cut = widget<QComboBox>("frmmain", "cmbcut2");
  // The command sets the cut field to its fixed state. The handler must stay silent, or the
  // program's own selection would be treated as the user's choice.
  EXPECT_EQ(*cutRuns, 0);
  EXPECT_EQ(cut->currentText(), "normal");
  EXPECT_FALSE(cut->isEnabled());
  EXPECT_EQ(mainEdit("txtrating2")->text(), "12");
  EXPECT_FALSE(mainEdit("txtrating2")->isEnabled());
  EXPECT_TRUE(view("frmmain").action("Professional1")->isChecked());
  EXPECT_FALSE(view("frmmain").action("Standard1")->isChecked());

  trigger("Standard1");
  EXPECT_TRUE(cut->isEnabled());
  // Going back to Standard enables the field again but leaves the text as it was.
  EXPECT_EQ(cut->currentText(), "normal");
  EXPECT_TRUE(view("frmmain").action("Standard1")->isChecked());
  EXPECT_FALSE(view("frmmain").action("Professional1")->isChecked());
}

TEST_F(QtView, CheckingABoxRunsItsHandlerOnce) {
  auto runs = countRuns(m->weightAdvantage.onClick);
  // Clicks near the left end, where the box is drawn. Without a point QTest clicks the middle of
  // the widget, which need not react when the check box is wider than its contents.
  QTest::mouseClick(view("frmmain").widget("chkweight"), Qt::LeftButton, {}, QPoint(6, 8));
  EXPECT_EQ(*runs, 1);
  EXPECT_TRUE(m->weightAdvantage.checked());
}

TEST_F(QtView, TheMenuBarShowsTheMenusAndHidesTheArchiveItems) {
  QStringList titles;
  for (QAction* a : view("frmmain").menuBar()->actions()) titles << a->text();
  // text() keeps the ampersands that mark the access keys, so this list checks the order of the
  // menus, their wording and their keys together.
  EXPECT_EQ(titles, QStringList({"&File", "&Background", "&Decision Capture", "B&out",
                                 "Play Out Bout", "&Scouters", "&Rules", "About"}));
  EXPECT_FALSE(view("frmmain").action("NewFighterArchive1")->isVisible());
  EXPECT_FALSE(view("frmmain").action("N4")->isVisible());
  EXPECT_TRUE(view("frmmain").action("Swapfighters1")->isVisible());
  EXPECT_EQ(view("frmmain").action("RoundScout1")->shortcut(), QKeySequence("Ctrl+R"));
  // A command on the bar itself keeps its shortcut too.
  EXPECT_EQ(view("frmmain").action("Bout1")->shortcut(), QKeySequence("Ctrl+B"));
  EXPECT_EQ(view("frmmain").client()->size(), QSize(618, 446));
}

TEST_F(QtView, TransparencyToggledTwiceLeavesEveryWindowOpaque) {
  struct Expect {
    const char* form;
    // On the 0 to 255 scale; 255 marks a window that the command leaves opaque.
    int opacity;  // while on
  };
  const Expect windows[] = {{"frmmain", 120},    {"frmdecision", 120}, {"frmadvisor", 120},
                            {"frmkpscout", 120}, {"frmround", 200},    {"frmarchive", 255},
                            {"frmabout", 255}};
  // Qt gives opacity as a fraction, 120 being about 0.471, and the conversion back can land one
  // step off, hence the tolerance of 1 in the loop below.
  trigger("Transparency1");
  EXPECT_TRUE(view("frmmain").action("Transparency1")->isChecked());
  for (const Expect& w : windows)
    EXPECT_NEAR(window(w.form)->windowOpacity() * 255, w.opacity, 1.0) << w.form;
  trigger("Transparency1");
  EXPECT_FALSE(view("frmmain").action("Transparency1")->isChecked());
  // Compared exactly: a window left at 254 of 255 would still be translucent.
  for (const Expect& w : windows) EXPECT_EQ(window(w.form)->windowOpacity(), 1.0) << w.form;
}

TEST_F(QtView, DecisionCaptureFromTheMenuLeavesTheMainWindowActive) {
  // Activation arrives as an event after the window is shown, so the starting state is waited for
  // rather than assumed.
  ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == window("frmmain"); }));
  trigger("DecisionCapture1");
  EXPECT_TRUE(window("frmdecision")->isVisible());
  EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == window("frmmain"); }));
  // The control layer keeps its own idea of the active form, and it has to agree with Qt's.
  EXPECT_EQ(prog->app.activeForm(), m);

  // The counterpart: the About window does take the activation, so the result above is particular
  // to Decision Capture and not common to all windows.
  trigger("About1");
  EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == window("frmabout"); }));
}

TEST_F(QtView, EnterInAnEditClicksTheDefaultButton) {
  QLineEdit* str = mainEdit("txtstr1");
  str->setFocus();
  QTest::keyClick(str, Qt::Key_Return);
  // The button's effect is the round moving on from 1 to 2, checked in the control and in the
  // widget of another window.
  EXPECT_EQ(prog->decisionCapture().round.text(), "2");
  EXPECT_EQ(widget<QLineEdit>("frmdecision", "txtround")->text(), "2");
}

TEST_F(QtView, AMenuShortcutWinsOverTheEditingKeysOfAnEdit) {
  // Qt matches shortcuts against the active window, so without this the key would go to the edit
  // alone.
  window("frmmain")->activateWindow();
  ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == window("frmmain"); }));
  QLineEdit* str = mainEdit("txtstr1");
  str->setFocus();
  // Also drops any selection, so that selected text at the end can come only from "select all".
  str->setCursorPosition(0);
  // Qt first offers such a key to the focused widget, and a QLineEdit claims its editing keys for
  // itself. The view has to prevent that for keys the menu uses; here Ctrl+A must show the
  // advisor.
  QTest::keyClick(str, Qt::Key_A, Qt::ControlModifier);  // QLineEdit's "select all"
  EXPECT_TRUE(prog->app.findForm("frmadvisor")->visible());
  EXPECT_FALSE(str->hasSelectedText());
}

TEST_F(QtView, ClosingAToolWindowHidesItAndClosingTheMainWindowEndsTheProgram) {
  trigger("RoundScout1");
  ASSERT_TRUE(window("frmround")->isVisible());
  window("frmround")->close();
  EXPECT_FALSE(window("frmround")->isVisible());
  EXPECT_FALSE(prog->app.findForm("frmround")->visible());
  EXPECT_FALSE(prog->app.terminated());

  // The event loop ends although the tool windows, shown or hidden, refuse to close.
  trigger("DecisionCapture1");
  // Queued, so that the close happens once exec() is running; closing before it would leave no
  // loop to end.
  QTimer::singleShot(0, [&] { window("frmmain")->close(); });
  // If the loop does not end by itself within five seconds, this ends it with 1 and the comparison
  // with 0 fails instead of the test hanging.
  QTimer::singleShot(5000, [] { QApplication::exit(1); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(prog->app.terminated());
}

TEST_F(QtView, OnlyShownHintsBecomeTooltips) {
  EXPECT_EQ(mainEdit("txtstr1")->toolTip(), "0.00");
  EXPECT_EQ(mainEdit("txtenddif")->toolTip(), "Damage + Fatigue Difference");
  EXPECT_EQ(mainEdit("txtenddam1")->toolTip(), "");  // holds a value out of sight
  EXPECT_EQ(widget<QLineEdit>("frmdecision", "txtscore")->toolTip(), "");
}

TEST_F(QtView, ProgramMadeLabelAndColourChangesReachTheWidgets) {
  prog->app.guard([&] { m->decision.setCaption("Fighter A wins 10-9"); });
  EXPECT_EQ(widget<QLabel>("frmmain", "lbldecision")->text(), "Fighter A wins 10-9");
  prog->app.guard([&] { m->advantageGain.setFontColor(ui::kRed); });
  // The group is named because a palette holds separate colours for active, inactive and disabled
  // widgets, and the default depends on the state of the window.
  EXPECT_EQ(mainEdit("txtdiff")->palette().color(QPalette::Active, QPalette::Text),
            QColor(255, 0, 0));
}

// What the screenshot variable opens, as a table: forms, menu commands, typing and clicks.
TEST_F(QtView, OpenNamedRunsEachStepAsTheUserWouldAndReturnsTheUnknown) {
  // A step is a form, a menu command, form.control for a click, or form.control=text for typing.
  // Steps are tried in order, and one that cannot be done is returned while the rest still run.
  const std::vector<std::string> unknown = ui::openNamed(
      prog->app,
      "frmmain.txtagg1=9, frmmain.Button1, frmmain.Button1, DecisionCapture1, frmmain.nothing, "
      "frmmain.txtagg1, frmmain.Button1=3, frmnone");
  // Besides the two names that do not exist, a step of the wrong kind is unknown as well: an edit
  // cannot be clicked, and a button cannot be typed into.
  EXPECT_EQ(unknown, (std::vector<std::string>{"frmmain.nothing", "frmmain.txtagg1",
                                               "frmmain.Button1=3", "frmnone"}));
  EXPECT_EQ(m->sideA.aggression.text(), "9");
  // Two clicks on Button1 take the round from 1 to 3. The later "Button1=3" is refused, so it adds
  // no click.
  EXPECT_EQ(prog->ledger().roundNumber(), 3);
  EXPECT_TRUE(window("frmdecision")->isVisible());
}

TEST_F(QtView, TheBoutChartHasAPointPerRoundForEachFighterAndFollowsBack) {
  // Fighters apart, so that no two series coincide.
  typeOver(mainEdit("txtstr1"), "16");
  typeOver(mainEdit("txtspd2"), "14");
  typeOver(mainEdit("txtcon1"), "30");
  typeOver(mainEdit("txtcon2"), "20");
  auto* apply = widget<QPushButton>("frmmain", "Button1");
  // All rounds are entered before the Bout window is opened, so the first check covers a chart
  // filled from rounds already held, and the later ones a chart that is already open.
  for (int i = 0; i < 12; ++i) QTest::mouseClick(apply, Qt::LeftButton);
  trigger("Bout1");
  ASSERT_TRUE(waitFor([&] { return window("frmbout")->isVisible(); }));
  auto* chartView = widget<QChartView>("frmbout", "chtbout");
  auto* table = widget<QTableWidget>("frmbout", "tblrounds");
  ASSERT_TRUE(chartView && table);

  // Each series against what the control holds: names, points at rounds 1..n, colours.
  auto expectSeries = [&](int rounds) {
    const auto series = chartView->chart()->series();
    const auto& held = prog->boutWindow().chart.series();
    // An ASSERT here, as the loop reads both lists by the same index.
    ASSERT_EQ(series.size(), static_cast<qsizetype>(held.size()));
    for (qsizetype i = 0; i < series.size(); ++i) {
      auto* line = qobject_cast<QLineSeries*>(series[i]);
      ASSERT_NE(line, nullptr);
      const ui::ChartSeries& s = held[static_cast<std::size_t>(i)];
      EXPECT_EQ(line->name().toStdString(), s.name);
      ASSERT_EQ(line->count(), rounds) << s.name;
      for (int k = 0; k < rounds; ++k) {
        // Rounds count from 1 and the values from 0: the point for values[0] stands at x = 1, and
        // the twelfth at x = 12 holds values[11].
        EXPECT_EQ(line->at(k).x(), k + 1);
        EXPECT_EQ(line->at(k).y(), s.values[static_cast<std::size_t>(k)]);
      }
      // The control's colour is read as 0xRRGGBB; this QColor constructor ignores the alpha byte,
      // so the pen is opaque.
      EXPECT_EQ(line->pen().color(), QColor(QRgb(s.color))) << s.name;
      EXPECT_EQ(line->pen().style(), s.dashed ? Qt::DashLine : Qt::SolidLine) << s.name;
    }
    EXPECT_EQ(table->rowCount(), rounds);
  };
  expectSeries(12);
  EXPECT_EQ(chartView->chart()->series()[0]->name(), "A endurance");
  EXPECT_EQ(table->columnCount(), 14);
  // Row 11 is the twelfth round, matching rounds()[11] on the next line.
  EXPECT_EQ(table->item(11, 0)->text(), "12");
  EXPECT_EQ(table->item(11, 11)->text().toStdString(), prog->ledger().rounds()[11].decision);

  // Steps back one round while the Bout window stays open, so chart and table have to shrink
  // without being opened again.
  QTest::mouseClick(widget<QPushButton>("frmmain", "Button2"), Qt::LeftButton);
  expectSeries(11);
  trigger("DecisionCapture1");
  QTest::mouseClick(widget<QPushButton>("frmdecision", "btnclear"), Qt::LeftButton);
  // Clearing leaves the series themselves in step with the control; each has no points, and the
  // table has no rows.
  expectSeries(0);
}

TEST_F(QtView, AnUnusableFieldIsFramedWithItsReasonAndTheResultsFadeUntilItIsUsable) {
  QLineEdit* kp = mainEdit("txtkp1");
  QLineEdit* fatigue = mainEdit("txtfat1");
  // Kept from before the error, to show later that a result outside the fade has not changed
  // colour.
  const QColor stunChin =
      mainEdit("txtstunchin1")->palette().color(QPalette::Active, QPalette::Text);
  kp->setFocus();
  kp->selectAll();
  QTest::keyClick(kp, Qt::Key_Backspace);
  // An ASSERT, because with no reason the tooltip check below would compare two empty strings and
  // prove nothing.
  ASSERT_NE(m->sideA.knockoutPower.unusable(), "");
  EXPECT_EQ(kp->toolTip().toStdString(), m->sideA.knockoutPower.unusable());
  // The frame is a style sheet on the field itself. The next line shows that the other fighter's
  // KP field does not get one.
  EXPECT_FALSE(kp->styleSheet().isEmpty());
  EXPECT_TRUE(mainEdit("txtkp2")->styleSheet().isEmpty());
  // Fading is a graphics effect laid over the widget, so the field stays enabled and its palette
  // untouched. No effect object means no fade.
  EXPECT_NE(fatigue->graphicsEffect(), nullptr);
  EXPECT_NE(widget<QLabel>("frmmain", "lbldecision")->graphicsEffect(), nullptr);
  EXPECT_EQ(mainEdit("txtdamage1")->graphicsEffect(), nullptr);  // the bout's, not the round's
  EXPECT_TRUE(fatigue->isEnabled());
  EXPECT_EQ(mainEdit("txtstunchin1")->palette().color(QPalette::Active, QPalette::Text), stunChin);

  QTest::keyClicks(kp, "5");
  EXPECT_EQ(kp->toolTip(), "");  // KP shows no hint
  EXPECT_TRUE(kp->styleSheet().isEmpty());
  EXPECT_EQ(fatigue->graphicsEffect(), nullptr);
  // Makes the field unusable, so that its reason replaces the hint until "16" is typed. No message
  // is taken in this test, so the fixture's teardown also fails it if an empty or unreadable field
  // brings up a box.
  typeOver(mainEdit("txtstr1"), "x");
  typeOver(mainEdit("txtstr1"), "16");
  EXPECT_EQ(mainEdit("txtstr1")->toolTip(), "0.00");  // the hint's tooltip is back
}

TEST_F(QtView, ShowCaptionsDrawsTheCaptionLayerOverThePicture) {
  QWidget* layer = view("frmmain").captionLayer();
  ASSERT_NE(layer, nullptr);
  // A form without such captions has no layer at all, so callers must allow for null.
  EXPECT_EQ(view("frmdecision").captionLayer(), nullptr);
  EXPECT_FALSE(layer->isVisible());
  trigger("ShowCaptions1");
  EXPECT_TRUE(layer->isVisible());
  EXPECT_TRUE(view("frmmain").action("ShowCaptions1")->isChecked());
  EXPECT_TRUE(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
  // Beneath the fields: a click on an edit still reaches it.
  QLineEdit* str = mainEdit("txtstr1");
  // childAt() takes window coordinates, so the point inside the edit is mapped first.
  EXPECT_EQ(window("frmmain")->childAt(str->mapTo(window("frmmain"), QPoint(5, 5))), str);
  trigger("ShowCaptions1");
  EXPECT_FALSE(layer->isVisible());
}

// The result lines keep their colour within a dark rim, so that a light picture beneath them
// leaves them legible; the label's own geometry holds the rim.
TEST_F(QtView, ThePointsAndDecisionLinesAreDrawnInTheirColourWithinADarkRim) {
  for (const char* name : {"lblpunches1", "lblpunches2", "lbldecision"}) {
    SCOPED_TRACE(name);
    auto* label = widget<QLabel>("frmmain", name);
    ASSERT_NE(label, nullptr);
    QImage image(label->size(), QImage::Format_RGB32);
    // White is the hardest background for light text, and none of it passes either test below: its
    // channels are equal, which rules out the text colour, and far from dark.
    image.fill(Qt::white);
    // DrawChildren without the background flag keeps the white fill beneath the letters.
    label->render(&image, {}, {}, QWidget::DrawChildren);
    const QRgb text = label->palette().color(QPalette::Active, QPalette::WindowText).rgb();
    EXPECT_EQ(text, QColor(0x80, 0xFF, 0xFF).rgb());
    int inColour = 0, dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb px = image.pixel(x, y);
        // The letters are thinner than the rim: their pixels are the colour shaded by it.
        inColour += qGreen(px) == qBlue(px) && qGreen(px) > 150 && qGreen(px) - qRed(px) > 60;
        dark += qRed(px) < 80 && qGreen(px) < 80 && qBlue(px) < 80;
      }
    EXPECT_GT(inColour, 20);
    EXPECT_GT(dark, 20);
  }
  // A caption of the form without a rim is drawn as before.
  auto* plain = widget<QLabel>("frmdecision", "Label16");
  ASSERT_NE(plain, nullptr);
  // The cast above would accept a derived class too, so the exact class name is what shows that
  // this label has no drawing of its own.
  EXPECT_STREQ(plain->metaObject()->className(), "QLabel");
}

TEST_F(QtView, FieldsCarryTheirHelpForWhatsThisAndScreenReaders) {
  QLineEdit* endurance = mainEdit("txtend1");
  EXPECT_EQ(endurance->accessibleName(), "Fighter A current endurance");
  EXPECT_TRUE(endurance->whatsThis().startsWith("Current endurance, as a percentage"));
  // The same help serves both uses: What's This shows it, and a screen reader reads it after the
  // accessible name.
  EXPECT_EQ(endurance->accessibleDescription(), endurance->whatsThis());
  EXPECT_EQ(widget<QLabel>("frmadvisor", "lblf")->accessibleName(), "Fighter B: minimum KO tactic");
  EXPECT_TRUE(window("frmmain")->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
}

// The What's This popup on screen, or null.
QWidget* whatsThisPopup() {
  // The popup's class is private to Qt, so it is found by name among the top-level widgets. A
  // popup that is closing may still be listed, hence the visibility test.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->inherits("QWhatsThat")) return w;
  return nullptr;
}

// Shift+F1 enters What's This mode whatever has the focus, and the next click shows the help of
// the field clicked, at the click and on the screen. Read-only and disabled fields and the
// result lines answer too.
TEST_F(QtView, ShiftF1ThenAClickShowsTheHelpOfTheFieldClicked) {
  trigger("Professional1");  // disables the cuts and ratings
  QWidget* main = window("frmmain");
  const QRect screen = main->screen()->availableGeometry();
  // The popup is placed by screen position, so the clicked points have to be on the screen for the
  // placement checks to mean anything.
  main->move(screen.topLeft());  // wholly on the screen, however small
  const struct {
    const char* control;
    QPoint at;  // in the field
  } cases[] = {{"txtend1", {5, 5}},     {"txtfat2", {20, 10}},   {"lbldecision", {100, 6}},
               {"lblpunches2", {3, 3}}, {"txtrating1", {10, 8}}, {"cmbcut2", {30, 10}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    QWidget* field = view("frmmain").widget(c.control);
    ASSERT_NE(field, nullptr);
    ASSERT_FALSE(field->whatsThis().isEmpty());
    main->activateWindow();
    // The focus goes to a field that is not among the cases, so the help shown afterwards must
    // belong to the field clicked and not to the focused one.
    mainEdit("txtstr1")->setFocus();
    QTest::keyClick(mainEdit("txtstr1"), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    EXPECT_EQ(whatsThisPopup(), nullptr) << "the focused field's help, before any click";
    QTest::mouseClick(field, Qt::LeftButton, {}, c.at);
    const QPoint click = field->mapToGlobal(c.at);
    ASSERT_TRUE(waitFor([] { return whatsThisPopup() != nullptr; }));
    // One click ends the mode, which is why each case has to press Shift+F1 again.
    EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
    QWidget* popup = whatsThisPopup();
    // Qt's own placement: beside the click, and on the screen but for the popup's shadow.
    EXPECT_TRUE(screen.adjusted(-6, -6, 6, 6).contains(popup->geometry()));
    // The click lies within the popup's width: its distance from the centre is at most half of
    // that width.
    EXPECT_LE(std::abs(popup->geometry().center().x() - click.x()), popup->width() / 2);
    EXPECT_LE(std::abs(popup->geometry().top() - click.y()), 40);
    // The popup is the one the field's own text makes at that point.
    const QImage shown = popup->grab().toImage();
    QWhatsThis::hideText();
    // The first popup must be gone before the next is requested; otherwise the search could find
    // it again and the picture would be compared with itself.
    ASSERT_TRUE(waitFor([] { return whatsThisPopup() == nullptr; }));
    // Makes the expected popup from the field's own text at the same point, so the comparison
    // below is pixel for pixel and covers the wording as well as the look.
    QWhatsThis::showText(click, field->whatsThis(), field);
    ASSERT_TRUE(waitFor([] { return whatsThisPopup() != nullptr; }));
    EXPECT_EQ(whatsThisPopup()->grab().toImage(), shown);
    QWhatsThis::hideText();
    // A popup left over would fail the next case, which expects none before its click.
    ASSERT_TRUE(waitFor([] { return whatsThisPopup() == nullptr; }));
  }
}

}  // namespace
