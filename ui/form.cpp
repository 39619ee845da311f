/*
 * Holds the state of forms and of the application that lists them, and passes each change on to
 * the attached view. A setter stores its value before it calls notifyForm, so the view reads the
 * new state; with no view set, the notify calls do nothing. Controls and menu items report through
 * the form in the same way. User actions enter through Application::guard, which turns exceptions
 * into a message or a ScriptFault.
 */
#include "ui/form.h"

#include <exception>
#include <utility>

#include "base/errors.h"

namespace ui {

Form::Form(Application& app, std::string name) : app_(app), name_(std::move(name)) {
  app_.addForm(this);
}

Form::~Form() = default;

void Form::setCaption(const std::string& c) {
  if (caption_ == c) return;
  caption_ = c;
  notifyForm();
}

void Form::show() {
  visible_ = true;
  app_.setActiveForm(this);
  notifyForm();
}

void Form::hide() {
  if (!visible_) return;
  visible_ = false;
  // Hiding the active form makes the main form active; hiding the main form while it is active
  // leaves it so.
  if (app_.activeForm() == this) app_.setActiveForm(app_.mainForm());
  notifyForm();
}

void Form::userClose() {
  if (app_.mainForm() == this) {
    // The flag is set before the callback runs, so onTerminate already sees terminated() as true.
    // The main form is not hidden here.
    app_.terminate();
    if (app_.onTerminate) app_.onTerminate();
    return;
  }
  hide();
}

void Form::setFocus() {
  app_.setActiveForm(this);
  notifyForm();
}

void Form::setAlphaBlend(bool on) {
  if (alphaBlend_ == on) return;
  alphaBlend_ = on;
  notifyForm();
}

void Form::setAlphaBlendValue(int v) {
  if (alphaBlendValue_ == v) return;
  alphaBlendValue_ = v;
  notifyForm();
}

void Form::userDropFile(const std::string& path, int x, int y) {
  if (onDropFile) onDropFile(path, x, y);
}

void Form::setCaptionsShown(bool on) {
  if (captionsShown_ == on) return;
  captionsShown_ = on;
  notifyForm();
}

void Form::setStale(bool on) {
  if (stale_ == on) return;
  stale_ = on;
  notifyForm();
}

Control* Form::findControl(const std::string& name) const {
  for (Control* c : controls_)
    if (c->name() == name) return c;
  return nullptr;
}

MenuItem& Form::addMenu(std::string name, std::string caption, std::string shortcut) {
  menu_.push_back(std::make_unique<MenuItem>(this, nullptr, std::move(name), std::move(caption),
                                             std::move(shortcut)));
  return *menu_.back();
}

// Searches depth first: an item is tested before its children, and its children before its next
// sibling, so the first match in that order wins when names repeat.
static MenuItem* findIn(const std::vector<std::unique_ptr<MenuItem>>& items,
                        const std::string& name) {
  for (const auto& m : items) {
    if (m->name() == name) return m.get();
    if (MenuItem* found = findIn(m->items(), name)) return found;
  }
  return nullptr;
}

MenuItem* Form::findMenuItem(const std::string& name) const { return findIn(menu_, name); }

Button* Form::defaultButton() const {
  for (Control* c : controls_)
    if (c->kind() == Kind::Button && static_cast<Button*>(c)->isDefault)
      return static_cast<Button*>(c);
  return nullptr;
}

void Form::notifyControl(Control& c) {
  if (view_) view_->controlChanged(c);
}
void Form::notifyMenu(MenuItem& m) {
  if (view_) view_->menuChanged(m);
}
void Form::notifyMenuItems(MenuItem& m) {
  if (view_) view_->menuItemsChanged(m);
}
void Form::notifyForm() {
  if (view_) view_->formChanged(*this);
}

void Application::addForm(Form* f) { forms_.push_back(f); }

Form* Application::findForm(const std::string& name) const {
  for (Form* f : forms_)
    if (f->name() == name) return f;
  return nullptr;
}

void Application::guard(const std::function<void()>& action, InputSource source) {
  // A nested entry (a user action started from inside another) lets the outer guard report.
  if (guardDepth_ > 0) {
    action();
    return;
  }
  struct Depth {
    int& d;
    explicit Depth(int& d) : d(d) { ++d; }
    // Runs on every way out, the ScriptFault below included. A count left raised would make later
    // actions look nested and run without these handlers.
    ~Depth() { --d; }
  } depth(guardDepth_);
  std::string fault;
  try {
    action();
    return;
  } catch (const ConvertError& e) {
    showMessage(e.what());
    return;
  } catch (const FloatError& e) {
    showMessage(e.what());
    return;
  } catch (const std::exception& e) {
    fault = e.what();
  } catch (...) {
    fault = "Unknown error";
  }
  // Thrown outside the try block, so the catch-all above cannot swallow it.
  if (source == InputSource::Script) throw ScriptFault(fault);
  showMessage(fault);
}

}  // namespace ui
