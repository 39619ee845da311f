// The main menu of a form: a menu bar above the client area.
#include <QAction>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <iterator>

#include "ui/qt/qt_text.h"
#include "ui/qt/qt_view.h"
#include "ui/qt/qt_window.h"
#include "ui/user_input.h"

namespace ui {

void QtFormView::buildMenu() {
  if (form_.menu().empty()) return;
  menuBar_ = new QMenuBar(window_.get());
  window_->layout()->setMenuBar(menuBar_);
  for (const auto& top : form_.menu()) {
    QAction* a = nullptr;
    if (!top->isMenu()) {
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
    } else if (item->isMenu()) {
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
  QObject::connect(a, &QAction::triggered, a, [this, key = &item, a] {
    userAction([key] { chooseMenuItem(*key, InputSource::Window); });
    // The click may have removed the item (a menu rebuilt from inside it): only an item still
    // shown through this action is synchronised.
    auto it = actions_.find(key);
    if (it == actions_.end() || it->second != a) return;
    // A checkable action toggles itself; the item's own check mark is what shows.
    syncMenuItem(*key);
  });
}

void QtFormView::menuChanged(MenuItem& item) {
  if (!closing_) syncMenuItem(item);
}

void QtFormView::menuItemsChanged(MenuItem& item) {
  if (closing_) return;
  QAction* a = action(item);
  if (!a || !a->menu()) return;
  QMenu* menu = a->menu();
  const QList<QAction*> old = menu->actions();
  for (auto it = actions_.begin(); it != actions_.end();)
    it = old.contains(it->second) ? actions_.erase(it) : std::next(it);
  // Deleted later: one of them may be the action whose trigger is running now.
  for (QAction* gone : old) {
    menu->removeAction(gone);
    gone->deleteLater();
  }
  addMenuItems(menu, item);
  syncMenuItem(item);
}

void QtFormView::syncMenuItem(MenuItem& item) {
  QAction* a = action(item);
  if (!a) return;
  const QSignalBlocker block(a);
  a->setVisible(item.visible());
  a->setEnabled(item.enabled());
  if (!item.isSeparator() && !item.isMenu()) {
    // Only a checked item shows a check mark, so only a checked item is checkable.
    a->setCheckable(item.checked());
    a->setChecked(item.checked());
  }
}

}  // namespace ui
