#include "ui/qt/qt_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWhatsThis>

namespace ui {

namespace {

// The first dragged URL that names a local file; empty when there is none.
QString localFile(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return {};
}

}  // namespace

// Sends the file drags that reach a child widget to its window.
class FileDropFilter : public QObject {
 public:
  explicit FileDropFilter(FormWindow* window) : QObject(window), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    return window_->fileDrag(static_cast<QWidget*>(watched), static_cast<QDropEvent*>(event));
  }

 private:
  FormWindow* window_;
};

FormWindow::FormWindow() : QWidget(nullptr) {
  setAcceptDrops(true);
  // Shift+F1 enters What's This mode wherever the focus is, and the next click shows the help
  // of the field clicked. As a shortcut it comes before the focused field, which would show
  // its own help at once and leave the click nothing to do but close it.
  auto* whatsThis = new QAction(this);
  whatsThis->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
  whatsThis->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(whatsThis, &QAction::triggered, this, [] {
    if (!QWhatsThis::inWhatsThisMode()) QWhatsThis::enterWhatsThisMode();
  });
  addAction(whatsThis);
}

void FormWindow::takeFileDrops(QWidget* w) {
  if (!dropFilter_) dropFilter_ = new FileDropFilter(this);
  w->installEventFilter(dropFilter_);
}

bool FormWindow::fileDrag(QWidget* target, QDropEvent* event) {
  const QString path = localFile(event->mimeData());
  if (path.isEmpty() || !acceptsFiles || !acceptsFiles()) return false;
  event->acceptProposedAction();
  if (event->type() == QEvent::Drop && onDropFile) {
    const QPoint at = target->mapTo(this, event->position().toPoint());
    // Queued: a message box opened inside the drop would hold the dragging program too.
    QMetaObject::invokeMethod(
        this,
        [self = QPointer<FormWindow>(this), path, at] {
          if (self && self->onDropFile) self->onDropFile(path, at);
        },
        Qt::QueuedConnection);
  }
  return true;
}

void FormWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!fileDrag(this, event)) QWidget::dragEnterEvent(event);
}

void FormWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (!fileDrag(this, event)) QWidget::dragMoveEvent(event);
}

void FormWindow::dropEvent(QDropEvent* event) {
  if (!fileDrag(this, event)) QWidget::dropEvent(event);
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (onMoved) onMoved();
}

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
