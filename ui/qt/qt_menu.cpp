// The main menu of a form: a menu bar above the client area.
#include <QAction>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

#include "ui/qt/qt_text.h"
#include "ui/qt/qt_view.h"
#include "ui/qt/qt_window.h"

namespace ui {

void QtFormView::buildMenu() {
  if (form_.menu().empty()) return;
  menuBar_ = new QMenuBar(window_.get());
  window_->layout()->setMenuBar(menuBar_);
  for (const auto& top : form_.menu()) {
    QAction* a = nullptr;
    if (top->items().empty()) {
      // A top-level item without items is a command itself.
      a = menuBar_->addAction(toQt(top->caption()));
      if (!top->shortcut().empty())
        a->setShortcut(QKeySequence(toQt(top->shortcut()), QKeySequence::PortableText));
      connectMenuItem(*top, a);
    } else {
      QMenu* menu = menuBar_->addMenu(toQt(top->caption()));
      addMenuItems(menu, *top);
      a = menu->menuAction();
    }
    actions_[top.get()] = a;
    syncMenuItem(*top);
  }
}

void QtFormView::addMenuItems(QMenu* menu, MenuItem& parent) {
  for (const auto& item : parent.items()) {
    QAction* a = nullptr;
    if (item->isSeparator()) {
      a = menu->addSeparator();
    } else if (!item->items().empty()) {
      QMenu* sub = menu->addMenu(toQt(item->caption()));
      addMenuItems(sub, *item);
      a = sub->menuAction();
    } else {
      a = menu->addAction(toQt(item->caption()));
      if (!item->shortcut().empty())
        a->setShortcut(QKeySequence(toQt(item->shortcut()), QKeySequence::PortableText));
      connectMenuItem(*item, a);
    }
    actions_[item.get()] = a;
    syncMenuItem(*item);
  }
}

void QtFormView::connectMenuItem(MenuItem& item, QAction* a) {
  QObject::connect(a, &QAction::triggered, a, [this, &item] {
    userAction([&item] { item.userClick(); });
    // A checkable action toggles itself; the item's own check mark is what shows.
    syncMenuItem(item);
  });
}

void QtFormView::menuChanged(MenuItem& item) {
  if (!closing_) syncMenuItem(item);
}

void QtFormView::syncMenuItem(MenuItem& item) {
  QAction* a = action(item);
  if (!a) return;
  const QSignalBlocker block(a);
  a->setVisible(item.visible());
  a->setEnabled(item.enabled());
  if (!item.isSeparator() && item.items().empty()) {
    // Only a checked item shows a check mark, so only a checked item is checkable.
    a->setCheckable(item.checked());
    a->setChecked(item.checked());
  }
}

}  // namespace ui
