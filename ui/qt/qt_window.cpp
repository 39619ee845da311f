#include "ui/qt/qt_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QWhatsThis>

namespace ui {

FormWindow::FormWindow() : QWidget(nullptr) {}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The form decides: a tool window hides, the main window ends the program.
  event->ignore();
  if (onClose) onClose();
}

void FormWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && onActivated) onActivated();
  QWidget::changeEvent(event);
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  // A focused field answers Shift+F1 with its own help before the key gets here; anywhere
  // else the next click on a field shows that field's help.
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::ShiftModifier) {
    QWhatsThis::enterWhatsThisMode();
    event->accept();
    return;
  }
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && onReturn &&
      onReturn()) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  // An edit claims keys such as Ctrl+A before shortcuts see them; leaving the override
  // unaccepted lets the menu's shortcut run instead, as the menu's shortcuts come first.
  if (event->type() == QEvent::ShortcutOverride && isMenuShortcut &&
      isMenuShortcut(*static_cast<QKeyEvent*>(event))) {
    event->ignore();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace ui
