#include "ui/qt/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/picture.h"
#include "ui/qt/qt_text.h"

namespace ui {

namespace {

// Dialogs are modal over the window the user works in.
QWidget* dialogParent() { return QApplication::activeWindow(); }

}  // namespace

void QtPlatform::showMessage(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, toQt(caption), messageText(text), QMessageBox::Ok,
                  dialogParent());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool QtPlatform::askYesNo(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::Question, toQt(caption), messageText(text),
                  QMessageBox::Yes | QMessageBox::No, dialogParent());
  box.setDefaultButton(QMessageBox::No);
  box.setTextFormat(Qt::PlainText);
  return box.exec() == QMessageBox::Yes;
}

bool QtPlatform::fileDialog(FileMode mode, const FileDialogOptions& options, std::string& path) {
  QFileDialog dialog(dialogParent(), toQt(options.title), toQt(options.initialFolder),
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const QString chosen = dialog.selectedFiles().first();
    // Declining to create a new file leaves the dialog open for another name.
    if (mode == FileMode::Save && options.createPrompt && !QFileInfo::exists(chosen) &&
        QMessageBox::question(&dialog, toQt(options.title),
                              QDir::toNativeSeparators(chosen) +
                                  "\nThis file does not exist.\nDo you want to create it?",
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
      continue;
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
  if (dialog.exec() != QDialog::Accepted) return initial;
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
