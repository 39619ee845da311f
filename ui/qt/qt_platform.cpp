#include "ui/qt/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

#include "picture/picture.h"
#include "ui/qt/qt_text.h"

namespace ui {

namespace {

bool isProgramWindow(const QWidget* w) {
  if (!w || !w->isWindow() || !w->isVisible()) return false;
  const Qt::WindowType type = w->windowType();
  return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

// Dialogs are modal over the window the user works in: the active one, or another shown window
// while the window system has yet to report activation. Never a dialog that has closed.
QWidget* dialogParent() {
  if (QWidget* active = QApplication::activeWindow(); isProgramWindow(active)) return active;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (isProgramWindow(w) && !qobject_cast<QDialog*>(w)) return w;
  return nullptr;
}

// Runs `dialog` modally above every window of the program. A window that stays in front would
// otherwise cover it, and the program would look frozen.
int execInFront(QDialog& dialog) {
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (isProgramWindow(w) && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
      dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
      break;
    }
  // Once shown, raised and given the keyboard: a window manager may place a new window beneath
  // the window that has the focus.
  QTimer::singleShot(0, &dialog, [&dialog] {
    dialog.raise();
    dialog.activateWindow();
  });
  return dialog.exec();
}

}  // namespace

void QtPlatform::showMessage(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, toQt(caption), messageText(text), QMessageBox::Ok,
                  dialogParent());
  box.setTextFormat(Qt::PlainText);
  execInFront(box);
}

bool QtPlatform::askYesNo(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::Question, toQt(caption), messageText(text),
                  QMessageBox::Yes | QMessageBox::No, dialogParent());
  box.setDefaultButton(QMessageBox::No);
  box.setTextFormat(Qt::PlainText);
  return execInFront(box) == QMessageBox::Yes;
}

bool QtPlatform::fileDialog(FileMode mode, const FileDialogOptions& options, std::string& path) {
  QWidget* parent = dialogParent();
  QFileDialog dialog(parent, toQt(options.title), toQt(options.initialFolder),
                     qtFileFilter(options.filter));
  // Qt's own dialog behaves the same on every desktop and under a virtual display.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (mode == FileMode::Save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.overwritePrompt);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(options.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  }
  if (!options.defaultExt.empty()) dialog.setDefaultSuffix(toQt(options.defaultExt));
  for (;;) {
    if (execInFront(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const QString chosen = dialog.selectedFiles().first();
    // Declining to create a new file leaves the dialog open for another name. The question
    // belongs to the dialog's window: the dialog itself has closed by now.
    if (mode == FileMode::Save && options.createPrompt && !QFileInfo::exists(chosen)) {
      QMessageBox box(QMessageBox::Question, toQt(options.title),
                      QDir::toNativeSeparators(chosen) +
                          "\nThis file does not exist.\nDo you want to create it?",
                      QMessageBox::Yes | QMessageBox::No, parent);
      box.setTextFormat(Qt::PlainText);
      if (execInFront(box) != QMessageBox::Yes) continue;
    }
    path = fromQt(QDir::toNativeSeparators(chosen));
    return true;
  }
}

bool QtPlatform::openDialog(const FileDialogOptions& options, std::string& path) {
  return fileDialog(FileMode::Open, options, path);
}

bool QtPlatform::saveDialog(const FileDialogOptions& options, std::string& path) {
  return fileDialog(FileMode::Save, options, path);
}

bool QtPlatform::pictureDialog(const FileDialogOptions& options, std::string& path) {
  return fileDialog(FileMode::Open, options, path);
}

std::string QtPlatform::inputBox(const std::string& caption, const std::string& prompt,
                                 const std::string& initial) {
  QInputDialog dialog(dialogParent());
  dialog.setWindowTitle(toQt(caption));
  dialog.setLabelText(toQt(prompt));
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setTextValue(toQt(initial));
  if (execInFront(dialog) != QDialog::Accepted) return initial;
  return fromQt(dialog.textValue());
}

bool QtPlatform::loadPicture(const std::string& path, Picture& out, std::string& error) {
  return loadPictureFile(path, out, error);
}

std::string QtPlatform::currentFolder() {
  return fromQt(QDir::toNativeSeparators(QDir::currentPath()));
}

bool QtPlatform::decodePicture(const unsigned char* data, std::size_t size,
                               std::string_view extension, Picture& out, std::string& error) {
  return decodePictureBytes(data, size, extension, out, error);
}

void QtPlatform::copyText(const std::string& text) {
  QGuiApplication::clipboard()->setText(toQt(text));
}

}  // namespace ui
