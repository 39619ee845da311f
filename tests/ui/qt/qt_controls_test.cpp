// The generic renderer on a form of its own: every kind of control, its user input and the
// program's changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/qt/qt_environment.h"
#include "ui/form.h"
#include "ui/qt/qt_view.h"

namespace {

// Records message boxes; no test here asks for a dialog.
class Recording : public ui::Platform {
 public:
  std::vector<std::string> messages;
  void showMessage(const std::string&, const std::string& text) override {
    messages.push_back(text);
  }
  bool askYesNo(const std::string&, const std::string&) override { return unexpected(); }
  bool openDialog(const ui::FileDialogOptions&, std::string&) override { return unexpected(); }
  bool saveDialog(const ui::FileDialogOptions&, std::string&) override { return unexpected(); }
  bool pictureDialog(const ui::FileDialogOptions&, std::string&) override { return unexpected(); }
  // Returns the proposed text unchanged, besides recording the failure.
  std::string inputBox(const std::string&, const std::string&, const std::string& s) override {
    unexpected();
    return s;
  }
  bool loadPicture(const std::string&, Picture&, std::string&) override { return unexpected(); }
  std::string deflateRaw(std::string_view) override {
    unexpected();
    return {};
  }
  pug::Inflated inflateRaw(std::string_view, std::size_t, std::string&) override {
    unexpected();
    return pug::Inflated::Damaged;
  }
  bool decodePicture(const unsigned char*, std::size_t, std::string_view, Picture&,
                     std::string&) override {
    return unexpected();
  }
  // The one query that is answered without failing the test.
  std::string currentFolder() override { return "."; }
  void copyText(const std::string&) override { unexpected(); }

 private:
  // Records a failure and returns false, so the calling code carries on as if the request had been
  // refused and the test can still finish.
  static bool unexpected() {
    ADD_FAILURE() << "unexpected dialog";
    return false;
  }
};

// The members are built in declaration order before the constructor body runs, so the body can set
// their properties and handlers. That order is also the order in which the controls join the form,
// which the stacking test depends on.
struct Sample : ui::Form {
  explicit Sample(ui::Application& app) : ui::Form(app, "frmsample") {
    setCaption("Sample");
    clientWidth = 300;
    clientHeight = 200;
    color = ui::kWhite;
    memo.verticalScrollBar = true;
    caption.transparent = true;
    // The three radio buttons share one counter, so a stray event from a button that merely loses
    // its check would show in the total.
    radioA.onClick = [this] { ++radioClicks; };
    radioB.onClick = [this] { ++radioClicks; };
    other.onClick = [this] { ++radioClicks; };
    list.onClick = [this] { ++listClicks; };
    list.setItems({"one", "two", "three"});
  }
  // Covers the whole client area and comes first, so the other controls lie over it.
  ui::Image image{this, "image", {0, 0, 300, 200}};
  ui::Edit edit{this, "edit", {10, 10, 60, 21}, "text"};
  // Declared after the edit, over it: a label still lies beneath.
  ui::Label caption{this, "caption", {10, 10, 100, 13}, "AGG && POW"};
  // The last argument is the group: radioA and radioB share group 1, and other is alone in group
  // 2.
  ui::RadioButton radioA{this, "radioA", {10, 40, 80, 17}, "A", 1};
  ui::RadioButton radioB{this, "radioB", {10, 60, 80, 17}, "B", 1};
  ui::RadioButton other{this, "other", {10, 80, 80, 17}, "other", 2};
  ui::ListBox list{this, "list", {100, 40, 80, 60}};
  ui::Memo memo{this, "memo", {190, 40, 100, 50}};
  ui::Bevel bevel{this, "bevel", {0, 150, 300, 2}};
  ui::Button button{this, "button", {10, 160, 75, 25}, "&Go"};
  int radioClicks = 0;
  int listClicks = 0;
};

// The view is declared last because it is built from the finished form; it is also destroyed
// first, while the form and application still exist.
class QtControls : public ::testing::Test {
 protected:
  Recording platform;
  ui::Application app{platform};
  Sample form{app};
  ui::QtFormView view{form};

  template <class W>
  W* widget(const char* name) {
    // The cast gives null for a widget of another class, so each lookup also checks which Qt class
    // stands for the control.
    auto* w = qobject_cast<W*>(view.widget(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void TearDown() override {
    // A message box fails the test even if the test itself never looked for one.
    for (const auto& m : platform.messages) ADD_FAILURE() << "unexpected message: " << m;
  }
};

TEST_F(QtControls, WidgetsStandAtTheirGeometryWithPicturesAndLabelsBeneath) {
  EXPECT_EQ(view.client()->size(), QSize(300, 200));
  EXPECT_EQ(view.widget("edit")->geometry(), QRect(10, 10, 60, 21));
  // The point (15, 15) lies within the edit, the caption and the image at once. The edit must win
  // although the caption was declared after it, or the label would swallow the clicks.
  EXPECT_EQ(view.client()->childAt(15, 15), view.widget("edit"));
  // No other control covers (150, 120): the list ends above it, the memo starts further right and
  // the bevel lies lower.
  EXPECT_EQ(view.client()->childAt(150, 120), view.widget("image"));
  // A doubled ampersand stands for a single visible one in the label. The button below keeps its
  // single ampersand, which Qt itself reads as the shortcut mark.
  EXPECT_EQ(widget<QLabel>("caption")->text(), "AGG & POW");
  EXPECT_EQ(widget<QPushButton>("button")->text(), "&Go");
  EXPECT_TRUE(qobject_cast<QFrame*>(view.widget("bevel")) != nullptr);
}

TEST_F(QtControls, APictureIsShownStretchedOverItsImage) {
  auto pic = std::make_shared<Picture>();
  pic->width = 2;
  pic->height = 1;
  // One red and one blue pixel, three bytes each.
  pic->rgb = {255, 0, 0, 0, 0, 255};
  form.image.setPicture(pic);
  auto* image = widget<QLabel>("image");
  EXPECT_TRUE(image->hasScaledContents());
  const QImage shown = image->pixmap().toImage();
  // The pixmap keeps the picture's own size and the label does the stretching, so the pixels can
  // be compared exactly.
  ASSERT_EQ(shown.size(), QSize(2, 1));
  EXPECT_EQ(shown.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(shown.pixelColor(1, 0), QColor(0, 0, 255));
}

TEST_F(QtControls, RadioButtonsExcludeOthersOfTheirGroupOnly) {
  view.window()->show();
  // The click aims at the round mark on the left, since a radio button reacts on its mark and text
  // and not across its full width. The button of group 2 goes first, so its check has to survive
  // both clicks in group 1.
  QTest::mouseClick(widget<QRadioButton>("other"), Qt::LeftButton, {}, QPoint(6, 8));
  QTest::mouseClick(widget<QRadioButton>("radioA"), Qt::LeftButton, {}, QPoint(6, 8));
  QTest::mouseClick(widget<QRadioButton>("radioB"), Qt::LeftButton, {}, QPoint(6, 8));
  // One event for each click; radioA losing its check to radioB adds none.
  EXPECT_EQ(form.radioClicks, 3);
  EXPECT_FALSE(form.radioA.checked());
  EXPECT_FALSE(widget<QRadioButton>("radioA")->isChecked());
  EXPECT_TRUE(widget<QRadioButton>("radioB")->isChecked());
  EXPECT_TRUE(widget<QRadioButton>("other")->isChecked());

  // Clicking the checked one leaves it checked.
  QTest::mouseClick(widget<QRadioButton>("radioB"), Qt::LeftButton, {}, QPoint(6, 8));
  EXPECT_TRUE(widget<QRadioButton>("radioB")->isChecked());
  EXPECT_TRUE(form.radioB.checked());

  form.radioA.setChecked(true);  // the program: no event
  // Three clicks before, one more for clicking the checked button again, and nothing for
  // setChecked.
  EXPECT_EQ(form.radioClicks, 4);
  EXPECT_TRUE(widget<QRadioButton>("radioA")->isChecked());
  EXPECT_FALSE(widget<QRadioButton>("radioB")->isChecked());
}

TEST_F(QtControls, AListBoxReportsTheUsersChoiceOnlyAndFollowsTheProgram) {
  auto* list = widget<QListWidget>("list");
  ASSERT_EQ(list->count(), 3);
  // Moves the selection in the widget, but the click handler must not run, because Qt's change
  // signal is the same for the program and the user.
  form.list.setItemIndex(1);
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(form.listClicks, 0);

  view.window()->show();
  // The key press needs a shown window and the focus. Down then moves the selection from row 1 to
  // row 2 as a user's choice.
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(form.listClicks, 1);
  EXPECT_EQ(form.list.itemIndex(), 2);

  form.list.setItems({"four"});
  EXPECT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), "four");
  // New items drop the old selection, and that change too must not be reported as a click.
  EXPECT_EQ(list->currentRow(), -1);
  EXPECT_EQ(form.listClicks, 1);
}

TEST_F(QtControls, AMemoShowsItsLinesAndScrollsToAnAddedOne) {
  auto* memo = widget<QPlainTextEdit>("memo");
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  view.window()->show();
  // Twenty lines do not fit into a box 50 pixels high, so the scroll bar gets a range to move in.
  for (int i = 1; i <= 20; ++i) form.memo.addLine("Round " + std::to_string(i));
  // Exactly 20 parts also means that no empty line follows the last one.
  EXPECT_EQ(memo->toPlainText().split('\n').size(), 20);
  EXPECT_EQ(memo->toPlainText().split('\n').last(), "Round 20");
  QScrollBar* bar = memo->verticalScrollBar();
  EXPECT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());
  // Line numbers start at 0, so 19 is the twentieth line.
  form.memo.deleteLine(19);
  EXPECT_EQ(memo->toPlainText().split('\n').last(), "Round 19");
  form.memo.clear();
  EXPECT_TRUE(memo->toPlainText().isEmpty());
}

TEST_F(QtControls, VisibilityEnablingAndTheDefaultButtonFollowTheProgram) {
  form.edit.setVisible(false);
  // The window has not been shown yet, so isVisible() would be false for every widget; isHidden()
  // tells whether this one was hidden explicitly.
  EXPECT_TRUE(view.widget("edit")->isHidden());
  form.edit.setVisible(true);
  form.button.setEnabled(false);
  EXPECT_FALSE(view.widget("button")->isEnabled());
  form.button.setCaption("&Stop");
  EXPECT_EQ(widget<QPushButton>("button")->text(), "&Stop");

  // Without a default button, Return in an edit clicks nothing.
  int clicks = 0;
  form.button.setEnabled(true);
  form.button.onClick = [&] { ++clicks; };
  view.window()->show();
  widget<QLineEdit>("edit")->setFocus();
  QTest::keyClick(widget<QLineEdit>("edit"), Qt::Key_Return);
  EXPECT_EQ(clicks, 0);
  // The default button is named after the view was built and shown, so Return must follow the
  // present setting and not one taken at construction.
  form.button.isDefault = true;
  QTest::keyClick(widget<QLineEdit>("edit"), Qt::Key_Return);
  EXPECT_EQ(clicks, 1);
  // A disabled button stays the default but ignores Return, so the count remains 1.
  form.button.setEnabled(false);
  QTest::keyClick(widget<QLineEdit>("edit"), Qt::Key_Return);
  EXPECT_EQ(clicks, 1);
}

TEST_F(QtControls, TheWindowTakesCaptionOpacityAndPlacement) {
  // The position is set before show(), which has to place the window there.
  form.left = 40;
  form.top = 50;
  form.setAlphaBlendValue(200);
  form.show();
  QWidget* w = view.window();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Sample");
  EXPECT_EQ(w->pos(), QPoint(40, 50));
  // The blend value alone changes nothing; it takes effect once blending is switched on.
  EXPECT_EQ(w->windowOpacity(), 1.0);
  form.setAlphaBlend(true);
  // 200 of 255 is an opacity of about 0.784. The margin of one step allows for rounding when the
  // platform stores it.
  EXPECT_NEAR(w->windowOpacity() * 255, 200, 1.0);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
  form.setCaption("Renamed");
  EXPECT_EQ(w->windowTitle(), "Renamed");
  form.hide();
  EXPECT_FALSE(w->isVisible());
}

}  // namespace
