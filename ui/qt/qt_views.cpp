#include "ui/qt/qt_views.h"

#include <QDir>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include "ui/qt/qt_guard.h"
#include "ui/qt/qt_text.h"

namespace ui {

QtViews::QtViews(Application& app, WindowPositions* positions) {
  for (Form* f : app.forms()) views_.push_back(std::make_unique<QtFormView>(*f, positions));
}

QtFormView* QtViews::find(const std::string& formName) const {
  for (const auto& v : views_)
    if (v->form().name() == formName) return v.get();
  return nullptr;
}

std::vector<std::string> openNamed(Application& app, const std::string& names) {
  std::vector<std::string> unknown;
  for (const QString& n : toQt(names).split(',', Qt::SkipEmptyParts)) {
    const std::string name = fromQt(n.trimmed());
    if (Form* f = app.findForm(name)) {
      runUserAction(app, [f] { f->show(); });
      continue;
    }
    MenuItem* item = nullptr;
    for (Form* f : app.forms())
      if (!item) item = f->findMenuItem(name);
    if (item)
      runUserAction(app, [item] { item->userClick(); });
    else
      unknown.push_back(name);
  }
  return unknown;
}

std::string grabVisible(const QtViews& views, const std::string& folder) {
  const QDir dir(toQt(folder));
  if (!dir.exists() && !QDir().mkpath(dir.path())) return "cannot create " + folder;
  for (const auto& v : views.views()) {
    if (!v->window()->isVisible()) continue;
    const QString file = dir.filePath(toQt(v->form().name()) + ".png");
    if (!v->window()->grab().save(file)) return "cannot write " + fromQt(file);
  }
  return {};
}

}  // namespace ui
