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

namespace {

// FORM.CONTROL clicks a button or check box; FORM.CONTROL=TEXT types TEXT into an edit.
bool useControl(Application& app, const std::string& name) {
  const auto dot = name.find('.');
  if (dot == std::string::npos) return false;
  const auto eq = name.find('=', dot);
  Form* f = app.findForm(name.substr(0, dot));
  Control* c = f ? f->findControl(name.substr(dot + 1, eq == std::string::npos ? eq : eq - dot - 1))
                 : nullptr;
  if (!c) return false;
  if (eq != std::string::npos && c->kind() == Kind::Edit) {
    const std::string text = name.substr(eq + 1);
    runUserAction(app, [c, text] { static_cast<Edit*>(c)->userType(text); });
    return true;
  }
  if (eq != std::string::npos) return false;
  switch (c->kind()) {
    case Kind::Button:
      runUserAction(app, [c] { static_cast<Button*>(c)->userClick(); });
      return true;
    case Kind::CheckBox:
      runUserAction(app, [c] { static_cast<CheckBox*>(c)->userClick(); });
      return true;
    case Kind::RadioButton:
      runUserAction(app, [c] { static_cast<RadioButton*>(c)->userClick(); });
      return true;
    default:
      return false;
  }
}

}  // namespace

std::vector<std::string> openNamed(Application& app, const std::string& names) {
  std::vector<std::string> unknown;
  for (const QString& n : toQt(names).split(',', Qt::SkipEmptyParts)) {
    const std::string name = fromQt(n.trimmed());
    if (useControl(app, name)) continue;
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
