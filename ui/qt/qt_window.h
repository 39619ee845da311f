#pragma once
#include <QWidget>
#include <functional>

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

  // Lets the main menu's shortcuts win over the editing keys of `w` (Ctrl+A, Ctrl+K).
  void preferMenuShortcuts(QWidget* w) { w->installEventFilter(this); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ui
