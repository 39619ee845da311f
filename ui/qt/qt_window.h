#pragma once
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMoveEvent;
class QKeyEvent;

namespace ui {

// The top-level window of a form. It hands the window events that are user actions to its view.
class FormWindow : public QWidget {
 public:
  FormWindow();

  std::function<void()> onClose;      // the user closes the window
  std::function<void()> onActivated;  // the window became the active one
  std::function<bool()> onReturn;     // Return or Enter reached the window; true when used
  std::function<bool(const QKeyEvent&)> isMenuShortcut;
  std::function<void()> onMoved;  // the window moved, by the user or the program
  // Dropped local files: whether the form takes them now, and one dropped at a point of the
  // window. The drop is handled after the drag has finished.
  std::function<bool()> acceptsFiles;
  std::function<void(const QString& path, QPoint at)> onDropFile;
  // Local files dragged over `w` (an edit would take their names as text) go to the window.
  void takeFileDrops(QWidget* w);

  // Lets the main menu's shortcuts win over the editing keys of `w` (Ctrl+A, Ctrl+K).
  void preferMenuShortcuts(QWidget* w) { w->installEventFilter(this); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class FileDropFilter;
  // True when the event carries a local file the form takes; a drop is then queued.
  bool fileDrag(QWidget* target, QDropEvent* event);
  QObject* dropFilter_ = nullptr;
};

}  // namespace ui
