// Qt's dialogs as the program asks for them, and the text conversions of the view.
#include "ui/qt/qt_platform.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

#include "tests/ui/qt/qt_environment.h"
#include "ui/qt/qt_text.h"

namespace {

// Runs `inspect` on the modal dialog once it is up; the inspection must close it. A dialog it
// leaves open, or any further dialog, is rejected and fails the test instead of hanging it.
class WhenModal {
 public:
  // Starts polling at once, so the object is made before the blocking call. A tick with no modal
  // widget returns early and leaves seen_ alone.
  explicit WhenModal(std::function<void(QWidget*)> inspect) : inspect_(std::move(inspect)) {
    // The platform's call does not return while its dialog is up, so the inspection has to run
    // from a timer that fires inside the dialog's own event loop.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* w = QApplication::activeModalWidget();
      if (!w) return;
      if (seen_) ADD_FAILURE() << "unexpected dialog " << w->windowTitle().toStdString();
      if (!seen_) inspect_(w);
      seen_ = true;
      // A failed ASSERT returns from the inspection alone and leaves the dialog up; this rejection
      // then lets the blocked call return. A dialog the inspection has closed is no longer visible
      // and keeps its result.
      if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    });
    timer_.start(10);
  }
  // Checked at the end of the enclosing block, so the call that brings up the dialog must stand in
  // that same block.
  ~WhenModal() { EXPECT_TRUE(seen_) << "no dialog came up"; }

 private:
  std::function<void(QWidget*)> inspect_;
  // The connection captures `this` with no context object. The timer is its sender, so it ends
  // when this member is destroyed and no tick reaches a dead object.
  QTimer timer_;
  bool seen_ = false;
};

TEST(QtPlatform, MessageBoxShowsTheCaptionTheLinesAndOneOkButton) {
  ui::QtPlatform platform;
  WhenModal check([](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Varnel's Pugnet Calculator v1.6.7");
    // The pair \r\n becomes one line break, not two, and the lone \r becomes one as well. The tag
    // stays in the text, neither stripped nor escaped.
    EXPECT_EQ(box->text(), "first\nsecond\nthird <b>");
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->standardButton(box->buttons()[0]), QMessageBox::Ok);
    box->buttons()[0]->click();
  });
  platform.showMessage("Varnel's Pugnet Calculator v1.6.7", "first\r\nsecond\rthird <b>");
}

// Yes and No, No the default; closing the box is No. The text is plain: a file name is shown
// as typed.
TEST(QtPlatform, QuestionAnswersYesOnlyForYes) {
  const struct {
    const char* name;
    QMessageBox::StandardButton press;  // NoButton: the box is closed
    bool answer;
  } cases[] = {{"yes", QMessageBox::Yes, true},
               {"no", QMessageBox::No, false},
               {"closed", QMessageBox::NoButton, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui::QtPlatform platform;
    // A new WhenModal for each case: seen_ is never reset, so a shared one would report the second
    // case's box as unexpected and reject it.
    WhenModal check([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), "Save Fighter A");
      EXPECT_EQ(box->text(), "<b>.ftr already exists.\nDo you want to replace it?");
      EXPECT_EQ(box->textFormat(), Qt::PlainText);
      ASSERT_EQ(box->buttons().size(), 2);
      EXPECT_NE(box->button(QMessageBox::Yes), nullptr);
      EXPECT_EQ(box->standardButton(box->defaultButton()), QMessageBox::No);
      // For "closed" nothing is pressed: the box is still up when the inspection returns, and
      // WhenModal rejects it without reporting a failure.
      if (c.press != QMessageBox::NoButton) box->button(c.press)->click();
    });
    EXPECT_EQ(
        platform.askYesNo("Save Fighter A", "<b>.ftr already exists.\nDo you want to replace it?"),
        c.answer);
  }
}

TEST(QtPlatform, InputBoxCancelGivesBackTheStartingText) {
  ui::QtPlatform platform;
  {
    // The inner block ends this WhenModal before the second box opens; left alive, its timer would
    // take that box for an unexpected dialog.
    WhenModal check([](QWidget* w) {
      auto* dialog = qobject_cast<QInputDialog*>(w);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle(), "Archive");
      EXPECT_EQ(dialog->labelText(), "Name");
      // The field is changed before the cancel, so that "start" can come only from the argument
      // and not from what the field last held.
      dialog->setTextValue("typed but cancelled");
      dialog->reject();
    });
    EXPECT_EQ(platform.inputBox("Archive", "Name", "start"), "start");
  }
  WhenModal check([](QWidget* w) {
    auto* dialog = qobject_cast<QInputDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    dialog->setTextValue("Joe");
    dialog->accept();
  });
  EXPECT_EQ(platform.inputBox("Archive", "Name", "start"), "Joe");
}

TEST(QtPlatform, FileDialogsTakeTitleFilterFolderAndOptions) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  struct Case {
    const char* name;
    bool save;
    bool overwritePrompt;
    bool mustExist;
  };
  const Case cases[] = {{"open", false, false, true},
                        {"save, asks", true, true, false},
                        {"save", true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::FileDialogOptions options;
    options.title = "Load Fighter";
    options.filter = "Fighter (*.ftr)|*.ftr|All Files (*.*)|*.*";
    options.initialFolder = folder.path().toStdString();
    options.overwritePrompt = c.overwritePrompt;
    options.fileMustExist = c.mustExist;
    options.defaultExt = "ftr";
    // Saving to a new name: an existing one would bring up the overwrite question.
    const QString chosen = QDir(folder.path()).filePath(c.save ? "new.ftr" : "joe.ftr");
    if (c.mustExist) {
      // ExistingFile mode accepts a name only if the file is there, so the open case first makes
      // an empty joe.ftr. The QFile closes it at the end of the block.
      QFile f(chosen);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    WhenModal check([&](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle(), "Load Fighter");
      EXPECT_EQ(dialog->nameFilters(), QStringList({"Fighter (*.ftr)", "All Files (*.*)"}));
      // Both sides are made canonical because a temporary folder may be reached through a symbolic
      // link, and the same folder would then have two spellings.
      EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
      EXPECT_EQ(dialog->acceptMode(), c.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
      EXPECT_EQ(dialog->fileMode(), c.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
      if (c.save) {
        // Qt's option is the negative of ours: overwritePrompt true means DontConfirmOverwrite is
        // off, as in "save, asks", and false means it is on, as in "save".
        EXPECT_EQ(dialog->testOption(QFileDialog::DontConfirmOverwrite), !c.overwritePrompt);
      }
      EXPECT_EQ(dialog->defaultSuffix(), "ftr");
      // selectFile() leaves a focused name field alone: type the name as the user does.
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setText(QFileInfo(chosen).fileName());
      // QFileDialog declares accept() protected. Through the public QDialog the call is allowed,
      // and being virtual it still runs the file dialog's own checks on the name.
      static_cast<QDialog*>(dialog)->accept();
    });
    std::string path;
    ui::QtPlatform platform;
    const bool ok =
        c.save ? platform.saveDialog(options, path) : platform.openDialog(options, path);
    EXPECT_TRUE(ok);
    EXPECT_EQ(QFileInfo(QString::fromStdString(path)).absoluteFilePath(),
              QFileInfo(chosen).absoluteFilePath());
  }
}

TEST(QtPlatform, SavingToANewFileAsksFirstAndNoReopensTheDialog) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ui::FileDialogOptions options;
  options.title = "Save Fighter A";
  options.initialFolder = folder.path().toStdString();
  options.createPrompt = true;
  // The user names a new file, declines to create it, names it again and accepts.
  const QMessageBox::StandardButton answers[] = {QMessageBox::No, QMessageBox::Yes};
  int dialogs = 0, questions = 0;
  // WhenModal handles one dialog and rejects the next, so this test polls with a timer of its own
  // that tells questions from file dialogs by their type.
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      EXPECT_EQ(box->windowTitle(), "Save Fighter A");
      EXPECT_TRUE(box->text().contains("does not exist"));
      // The first question takes answers[0], No, and the second answers[1], Yes. The index stops
      // at 1, so a surplus question is also answered Yes and shows up in the count instead of
      // reading past the array.
      box->button(answers[std::min(questions++, 1)])->click();
    } else if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
      ++dialogs;
      dialog->findChild<QLineEdit*>("fileNameEdit")->setText("new.ftr");
      static_cast<QDialog*>(dialog)->accept();
    }
  });
  timer.start(10);
  std::string path;
  ui::QtPlatform platform;
  EXPECT_TRUE(platform.saveDialog(options, path));
  // The sequence is dialog, No, dialog, Yes: two of each. A refusal that ended the save would give
  // one of each and a false result.
  EXPECT_EQ(questions, 2);
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(QFileInfo(QString::fromStdString(path)).fileName(), "new.ftr");
}

TEST(QtPlatform, ACancelledFileDialogGivesNoPath) {
  ui::QtPlatform platform;
  WhenModal check([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
  // A non-empty start value shows that cancelling leaves the caller's string alone rather than
  // clearing it.
  std::string path = "unchanged";
  EXPECT_FALSE(platform.openDialog({}, path));
  EXPECT_EQ(path, "unchanged");
}

TEST(QtText, FileFiltersBecomeQtFilters) {
  struct Case {
    const char* ours;
    const char* qt;
  };
  // Input is name|patterns pairs; the output joins the filters with ";;" and separates patterns by
  // spaces. "Pictures (*.jpg)" names one of its three patterns, so the full list is appended in a
  // second bracket, while "Pictures (*.jpg;*.bmp)" already names both and just has its semicolon
  // replaced.
  const Case cases[] = {
      {"Fighter (*.ftr)|*.ftr|All Files (*.*)|*.*", "Fighter (*.ftr);;All Files (*.*)"},
      // A name without its patterns would filter by nothing: they are added.
      {"Archives|*.fta", "Archives (*.fta)"},
      {"Pictures (*.jpg)|*.jpg;*.jpeg;*.bmp", "Pictures (*.jpg) (*.jpg *.jpeg *.bmp)"},
      {"Pictures (*.jpg;*.bmp)|*.jpg;*.bmp", "Pictures (*.jpg *.bmp)"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::qtFileFilter(c.ours), c.qt) << c.ours;
}

TEST(QtText, MessageLineBreaksAndLabelAmpersands) {
  EXPECT_EQ(ui::messageText("a\r\nb\rc\nd"), "a\nb\nc\nd");
  EXPECT_EQ(ui::labelText("AGG && POW"), "AGG & POW");
  EXPECT_EQ(ui::labelText("&Score"), "Score");
  // Read from the left: "&&" gives one "&", the third "&" marks the b and goes, and the last one
  // has nothing after it and goes too, leaving "a&b".
  EXPECT_EQ(ui::labelText("a&&&b&"), "a&b");
}

TEST(QtText, TypingIsCutToTheRoomLeftButNeverCutsWhatWasThere) {
  struct Case {
    const char* before;
    // The whole text the field would hold after the edit, not the keys alone: "12" followed by
    // "123" means that a 3 was typed at the end.
    const char* typed;
    int max;
    const char* text;
    int cursor;
  };
  // The length allowed is the larger of max and the length before the edit. With max 5, going from
  // "100.000" to "100.00" passes because 6 is under 7, but "100.001" is refused because 7 exceeds
  // the 6 already there. A refused key also puts the cursor back: the 9 in "192" went in at
  // position 1, so the cursor returns to 1.
  const Case cases[] = {
      {"1", "12", 2, "12", 2},                // room for one more
      {"12", "123", 2, "12", 2},              // full: the key is refused
      {"12", "192", 2, "12", 1},              // inserted in the middle, refused
      {"", "12345", 2, "12", 2},              // a paste is cut to the room
      {"14", "7", 2, "7", 1},                 // typed over a selection
      {"100.000", "100.00", 5, "100.00", 6},  // a long program text may shrink
      {"100.00", "100.001", 5, "100.00", 6},  // but not grow
      {"abc", "abcd", 0, "abcd", 4},          // no limit
  };
  for (const Case& c : cases) {
    const ui::TypedText t = ui::limitTyped(c.before, c.typed, c.max);
    EXPECT_EQ(t.text, c.text) << c.before << " -> " << c.typed;
    EXPECT_EQ(t.cursor, c.cursor) << c.before << " -> " << c.typed;
  }
}

}  // namespace
