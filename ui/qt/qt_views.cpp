/*
 * Creates the views of all forms and offers two operations on them from outside: opening things by
 * name and saving pictures of the windows. openNamed sends its steps through the same guard and
 * input rules as real window input, so a disabled button stays unclicked here too. The views hold
 * references to the forms, which must therefore outlive QtViews.
 */
#include "ui/qt/qt_views.h"

#include <QDir>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include "ui/qt/qt_guard.h"
#include "ui/qt/qt_text.h"
#include "ui/user_input.h"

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

// FORM.CONTROL clicks a button or check box; FORM.CONTROL=TEXT types TEXT into an edit. False
// for a name that is neither; a step the rules refuse is known but does nothing.
bool useControl(Application& app, const std::string& name) {
  const auto dot = name.find('.');
  if (dot == std::string::npos) return false;
  // The first "=" after the first dot ends the control name, and later ones belong to the text:
  // "Main.Edit1=a=b" types "a=b" into Edit1 of Main.
  const auto eq = name.find('=', dot);
  Form* f = app.findForm(name.substr(0, dot));
  Control* c = f ? f->findControl(name.substr(dot + 1, eq == std::string::npos ? eq : eq - dot - 1))
                 : nullptr;
  if (!c) return false;
  Refusal r = Refusal::None;
  if (eq == std::string::npos)
    runUserAction(app, [&] { r = clickControl(*c, InputSource::Window); });
  else
    runUserAction(app, [&] { r = typeText(*c, name.substr(eq + 1), InputSource::Window); });
  // A disabled or hidden control still counts as known; only the wrong kind makes the name
  // unknown.
  return r != Refusal::WrongKind;
}

}  // namespace

std::vector<std::string> openNamed(Application& app, const std::string& names) {
  std::vector<std::string> unknown;
  // The list is split before anything else, so a typed text can hold no comma, and blanks around
  // each entry are lost.
  for (const QString& n : toQt(names).split(',', Qt::SkipEmptyParts)) {
    const std::string name = fromQt(n.trimmed());
    if (useControl(app, name)) continue;
    if (Form* f = app.findForm(name)) {
      runUserAction(app, [f] { f->app().guard([f] { f->show(); }); });
      continue;
    }
    // Tried last, after controls and forms. The first form with an item of that name wins, and a
    // refused item is not reported as unknown.
    MenuItem* item = nullptr;
    for (Form* f : app.forms())
      if (!item) item = f->findMenuItem(name);
    if (item)
      runUserAction(app, [item] { chooseMenuItem(*item, InputSource::Window); });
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
    // The first failure ends the run; pictures already written stay in the folder.
    if (!v->window()->grab().save(file)) return "cannot write " + fromQt(file);
  }
  return {};
}

}  // namespace ui
