/*
 * Checks each user action against the state of its control, menu item or form, and runs it in the
 * application's guard if nothing forbids it. Each function returns the first refusal it meets,
 * before any change is made. Past the checks, run hands the matching user* call to the guard
 * together with the input source.
 */
#include "ui/user_input.h"

#include <functional>

#include "ui/form.h"

namespace ui {

namespace {

// Disabled is tested first, so a control that is both disabled and hidden reports Disabled.
Refusal usability(const Control& c) {
  if (!c.enabled()) return Refusal::Disabled;
  if (!c.visible()) return Refusal::Hidden;
  return Refusal::None;
}

// None says that the action was handed to the guard, not that its handler succeeded.
Refusal run(Application& app, InputSource source, const std::function<void()>& action) {
  app.guard(action, source);
  return Refusal::None;
}

// With three items, indexes 0 to 2 pass while -1 and 3 fail. The cast is unchecked, so the caller
// must have matched List to the control's kind.
template <class List>
bool hasItem(const Control& c, int index) {
  return index >= 0 && index < static_cast<int>(static_cast<const List&>(c).items().size());
}

}  // namespace

Refusal typeText(Control& c, const std::string& text, InputSource source, Typing typing) {
  // The kind has to be settled before the cast to Edit below.
  if (c.kind() != Kind::Edit) return Refusal::WrongKind;
  auto& edit = static_cast<Edit&>(c);
  if (const Refusal r = usability(c); r != Refusal::None) return r;
  if (edit.readOnly) return Refusal::ReadOnly;
  return run(c.form().app(), source, [&] {
    if (typing == Typing::Replace)
      edit.userType(text);
    else
      edit.setText(text);
  });
}

Refusal chooseItem(Control& c, int index, InputSource source) {
  if (const Refusal r = usability(c); r != Refusal::None) return r;
  switch (c.kind()) {
    case Kind::ComboBox:
      if (!hasItem<ComboBox>(c, index)) return Refusal::NoSuchItem;
      return run(c.form().app(), source, [&] { static_cast<ComboBox&>(c).userChoose(index); });
    case Kind::ListBox:
      if (!hasItem<ListBox>(c, index)) return Refusal::NoSuchItem;
      return run(c.form().app(), source, [&] { static_cast<ListBox&>(c).userChoose(index); });
    default:
      return Refusal::WrongKind;
  }
}

Refusal clickControl(Control& c, InputSource source) {
  const Kind kind = c.kind();
  if (kind != Kind::Button && kind != Kind::CheckBox && kind != Kind::RadioButton)
    return Refusal::WrongKind;
  if (const Refusal r = usability(c); r != Refusal::None) return r;
  return run(c.form().app(), source, [&c, kind] {
    if (kind == Kind::Button)
      static_cast<Button&>(c).userClick();
    else if (kind == Kind::CheckBox)
      static_cast<CheckBox&>(c).userClick();
    else
      static_cast<RadioButton&>(c).userClick();
  });
}

// A focused button that is disabled is refused as such; the default button does not step in for
// it.
Refusal pressReturn(Form& form, Control* focused, InputSource source) {
  Control* target = focused && focused->kind() == Kind::Button ? focused : form.defaultButton();
  return target ? clickControl(*target, source) : Refusal::WrongKind;
}

Refusal chooseMenuItem(MenuItem& item, InputSource source) {
  if (item.isSeparator()) return Refusal::Separator;
  // Walks from the item up through its menus, and the nearest obstacle decides. A script passes
  // hidden levels but is still stopped by a disabled one.
  for (const MenuItem* m = &item; m; m = m->parent()) {
    if (source == InputSource::Window && !m->visible()) return Refusal::Hidden;
    if (!m->enabled()) return Refusal::Disabled;
  }
  // A menu that has a handler of its own does run.
  if (!item.onClick && item.isMenu()) return Refusal::Submenu;
  return run(item.form().app(), source, [&item] { item.userClick(); });
}

bool takesDrops(const Form& form) { return form.visible() && form.acceptsDrops(); }

Refusal dropFile(Form& form, const std::string& path, int x, int y, InputSource source) {
  if (!takesDrops(form)) return Refusal::NoDrops;
  // Width and height are exclusive: in a 300 by 200 client area, (299, 199) is the last point
  // accepted.
  if (x < 0 || y < 0 || x >= form.clientWidth || y >= form.clientHeight) return Refusal::Outside;
  return run(form.app(), source, [&] { form.userDropFile(path, x, y); });
}

Refusal closeForm(Form& form, InputSource source) {
  // The same flag gives the window its close button in flagsOf, so a form without one cannot be
  // closed by a script either.
  if (!form.borderIcons.systemMenu) return Refusal::NoCloser;
  return run(form.app(), source, [&form] { form.userClose(); });
}

}  // namespace ui
