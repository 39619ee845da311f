/*
 * Shows a form as a Qt window and keeps the two in step. User events arrive through the FormWindow
 * callbacks set in buildWindow, pass through userAction into the application's guard, and reach
 * the form by way of the user input functions. Changes of the form come back through formChanged,
 * and syncForm copies its state to the window. Two flags steer this: placed_ is set at the first
 * showing, and closing_ shuts out user actions during destruction.
 */
#include "ui/qt/qt_view.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/qt/qt_guard.h"
#include "ui/qt/qt_positions.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/qt_window.h"
#include "ui/user_input.h"

namespace ui {

namespace {

// CustomizeWindowHint switches off Qt's default title bar hints, so each button has to be asked
// for here.
Qt::WindowFlags flagsOf(const Form& f) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (f.borderIcons.systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  // A dialog border has no minimise button; no border here is resizable, so none maximises.
  if (f.borderIcons.minimize && f.borderStyle != BorderStyle::Dialog)
    flags |= Qt::WindowMinimizeButtonHint;
  if (f.stayOnTop) flags |= Qt::WindowStaysOnTopHint;
  // The title bar's "?" enters What's This mode where the window manager shows it.
  flags |= Qt::WindowContextHelpButtonHint;
  return flags;
}

}  // namespace

// The order matters: buildWindow makes client_, whose children get the drop filter only once they
// all exist. The form learns of the view after that, so no change notice meets a half-built
// window, and syncForm then brings in the current state.
QtFormView::QtFormView(Form& form, WindowPositions* positions)
    : form_(form), positions_(positions), window_(std::make_unique<FormWindow>()) {
  buildWindow();
  buildMenu();
  buildControls();
  applyTabOrder();
  for (QWidget* child : client_->findChildren<QWidget*>()) window_->takeFileDrops(child);
  form_.setView(this);
  syncForm();
}

QtFormView::~QtFormView() {
  // This has to come before closing_ is set, because rememberPosition saves nothing afterwards.
  rememberPosition();
  closing_ = true;
  // The form may have been given another view since; that one stays.
  if (form_.view() == this) form_.setView(nullptr);
  // The window goes while the other members still live. Left to the implicit destruction it would
  // outlast the maps and flags declared after it, which its callbacks use.
  window_.reset();
}

QWidget* QtFormView::window() const { return window_.get(); }

QWidget* QtFormView::widget(const Control& c) const {
  auto it = widgets_.find(&c);
  return it == widgets_.end() ? nullptr : it->second;
}

// Null means either that the form has no control of that name or that the control has no widget.
QWidget* QtFormView::widget(const std::string& controlName) const {
  const Control* c = form_.findControl(controlName);
  return c ? widget(*c) : nullptr;
}

QAction* QtFormView::action(const MenuItem& m) const {
  auto it = actions_.find(&m);
  return it == actions_.end() ? nullptr : it->second;
}

QAction* QtFormView::action(const std::string& menuItemName) const {
  const MenuItem* m = form_.findMenuItem(menuItemName);
  return m ? action(*m) : nullptr;
}

void QtFormView::buildWindow() {
  FormWindow* w = window_.get();
  w->setObjectName(toQt(form_.name()));
  w->setWindowFlags(flagsOf(form_));
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The client area has the designed size and the border is not resizable.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  client_ = new QWidget(w);
  client_->setFixedSize(form_.clientWidth, form_.clientHeight);
  client_->setAutoFillBackground(true);
  QPalette p = client_->palette();
  p.setColor(QPalette::Window, toQColor(form_.color));
  client_->setPalette(p);
  client_->setFont(mapFont(form_.font));
  layout->addWidget(client_);

  // FormWindow ignores the close event itself, so the window stays until the form's own reaction
  // hides it or ends the program.
  w->onClose = [this] { userAction([this] { closeForm(form_, InputSource::Window); }); };
  w->onActivated = [this] {
    if (!closing_) form_.app().setActiveForm(&form_);
  };
  w->onReturn = [this] { return userReturn(); };
  w->isMenuShortcut = [this](const QKeyEvent& key) { return isMenuShortcut(key); };
  w->onMoved = [this] { rememberPosition(); };
  w->acceptsFiles = [this] { return !closing_ && takesDrops(form_); };
  w->onDropFile = [this](const QString& path, QPoint at) {
    // In a client area 300 wide, x is held to 0 through 299, since dropFile refuses 300 as
    // outside.
    const QPoint p = client_->mapFrom(window_.get(), at);
    // A drop on the menu bar or the border counts at the nearest point of the client area.
    userDropFile(fromQt(path), std::clamp(p.x(), 0, form_.clientWidth - 1),
                 std::clamp(p.y(), 0, form_.clientHeight - 1));
  };
}

void QtFormView::userDropFile(const std::string& path, int x, int y) {
  userAction([this, &path, x, y] { dropFile(form_, path, x, y, InputSource::Window); });
}

void QtFormView::rememberPosition() {
  // Moves made before the first placement, or by place() itself, do not count, so the designed
  // position cannot overwrite the kept one before it is read.
  if (positions_ && placed_ && !closing_ && window_->isVisible())
    positions_->save(form_.name(), window_->pos());
}

void QtFormView::place() {
  QWidget* w = window_.get();
  // Both the centring and the check of the kept position need the final size.
  w->adjustSize();
  if (form_.position == Position::ScreenCenter) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      // On an available area of 1920 by 1080 at the origin the centre is (959, 539), so a 400 by
      // 300 window goes to (759, 389).
      w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
    }
  } else {
    w->move(form_.left, form_.top);
  }
  // The kept position overrides the designed one; when restore yields nothing, the move above
  // stands.
  if (positions_)
    if (auto kept = positions_->restore(form_.name(), w->frameGeometry().size())) w->move(*kept);
}

void QtFormView::formChanged(Form&) { syncForm(); }

void QtFormView::syncForm() {
  QWidget* w = window_.get();
  w->setWindowTitle(toQt(form_.caption()));
  w->setWindowOpacity(form_.alphaBlend() ? form_.alphaBlendValue() / 255.0 : 1.0);
  syncCaptions();
  syncStale();
  if (!form_.visible()) {
    // Saved before hiding, as only a visible window's position is recorded.
    rememberPosition();
    if (w->isVisible()) w->hide();
    return;
  }
  // Placed at the first showing only, so a window hidden and shown again is not sent back to its
  // designed place.
  if (!placed_) {
    place();
    placed_ = true;
  }
  if (!w->isVisible()) w->show();
  // Activation is not compared with Qt's current state: on X11 it arrives later, and the
  // last form the program activated must win.
  if (form_.app().activeForm() == &form_) {
    w->raise();
    w->activateWindow();
  }
}

void QtFormView::userAction(const std::function<void()>& action) {
  if (closing_) return;
  runUserAction(form_.app(), action);
}

// False, also while closing, makes FormWindow pass the key on to QWidget. Without a focused widget
// that belongs to a control, focused stays null and the form's default button is tried.
bool QtFormView::userReturn() {
  QWidget* focus = window_->focusWidget();
  Control* focused = nullptr;
  for (Control* c : form_.controls())
    if (focus && widget(*c) == focus) focused = c;
  bool used = false;
  userAction([&] { used = pressReturn(form_, focused, InputSource::Window) == Refusal::None; });
  return used;
}

// A disabled or hidden item does not match, which leaves the key to the edit that has the focus.
bool QtFormView::isMenuShortcut(const QKeyEvent& key) const {
  const QKeySequence pressed(key.keyCombination());
  for (const auto& [item, a] : actions_)
    if (!a->shortcut().isEmpty() && a->shortcut() == pressed && a->isEnabled() && a->isVisible())
      return true;
  return false;
}

}  // namespace ui
