#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "ui/form.h"

class QAction;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QMenuBar;
class QWidget;

namespace ui {

class FormWindow;
class WindowPositions;

// The Qt window of any Form, built from its controls' kinds and geometry. User input enters
// only through user-only signals, each inside the application's guard; the program's changes
// reach the widgets with their signals blocked, so nothing fires twice.
class QtFormView : public FormView {
 public:
  // With `positions`, the window opens where the user last left it and remembers moves.
  explicit QtFormView(Form& form, WindowPositions* positions = nullptr);
  ~QtFormView() override;
  QtFormView(const QtFormView&) = delete;
  QtFormView& operator=(const QtFormView&) = delete;

  Form& form() const { return form_; }
  QWidget* window() const;
  QWidget* client() const { return client_; }
  QMenuBar* menuBar() const { return menuBar_; }
  QWidget* widget(const Control& c) const;
  QWidget* widget(const std::string& controlName) const;
  // The layer that draws the form's field captions, null for a form without captions.
  QWidget* captionLayer() const { return captionLayer_; }
  QAction* action(const MenuItem& m) const;
  QAction* action(const std::string& menuItemName) const;

  void formChanged(Form& form) override;
  void controlChanged(Control& control) override;
  void menuChanged(MenuItem& item) override;
  void menuItemsChanged(MenuItem& item) override;

 private:
  void buildWindow();
  void buildControls();
  QWidget* createWidget(Control& c);
  void connectInput(Control& c, QWidget* w);
  void buildMenu();
  void addMenuItems(QMenu* menu, MenuItem& parent);
  void connectMenuItem(MenuItem& item, QAction* a);
  void applyTabOrder();

  void syncForm();
  void syncCaptions();
  void syncStale();
  void syncControl(Control& c);
  void syncMark(Control& c, QWidget* w);
  void syncKind(Control& c, QWidget* w);
  void syncMenuItem(MenuItem& item);

  void userAction(const std::function<void()>& action);
  void userEdited(Edit& edit, QLineEdit* w);
  bool userReturn();
  bool isMenuShortcut(const QKeyEvent& key) const;
  void place();
  void rememberPosition();
  void userDropFile(const std::string& path, int x, int y);

  Form& form_;
  WindowPositions* positions_;
  std::unique_ptr<FormWindow> window_;
  QWidget* client_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  QWidget* captionLayer_ = nullptr;  // the form's field captions; none without captions
  std::unordered_map<const Control*, QWidget*> widgets_;
  std::unordered_map<const MenuItem*, QAction*> actions_;
  std::unordered_map<const Control*, const void*> shownPictures_;
  bool placed_ = false;
  bool closing_ = false;
};

}  // namespace ui
