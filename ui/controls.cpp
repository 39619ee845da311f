/*
 * Holds the state of a form's controls and menu items and tells the form when it changes. A setter
 * stores the value and then calls changed(), which goes to the form's notifyControl() or
 * notifyMenu(); many return early when the value is the same. The user* methods go through the
 * setters where there is state to change, then run the handler, which therefore sees the new
 * state. Controls register with their form while they are built, and the form must still exist
 * whenever one of them changes.
 */
#include "ui/controls.h"

#include <utility>

#include "ui/form.h"

namespace ui {

// There is no default case, so a compiler can warn when a new Kind lacks a name; "?" is left for
// values outside the enum. Note that "list" is the ComboBox, while a ListBox is "listbox".
const char* kindName(Kind k) {
  switch (k) {
    case Kind::Edit:
      return "edit";
    case Kind::ComboBox:
      return "list";
    case Kind::CheckBox:
      return "check";
    case Kind::RadioButton:
      return "radio";
    case Kind::Button:
      return "button";
    case Kind::Label:
      return "label";
    case Kind::ListBox:
      return "listbox";
    case Kind::Memo:
      return "memo";
    case Kind::Image:
      return "image";
    case Kind::Bevel:
      return "bevel";
    case Kind::Table:
      return "table";
    case Kind::Chart:
      return "chart";
  }
  return "?";
}

Control::Control(Form* owner, Kind kind, std::string name, Rect geometry)
    : geometry(geometry), owner_(owner), kind_(kind), name_(std::move(name)) {
  // Takes the form's font as it is now, so the form's font has to be set before its controls are
  // created.
  font = owner->font;
  // Runs before the derived part is constructed, so registerControl() can rely only on Control's
  // own members, such as kind() and name().
  owner->registerControl(this);
}

void Control::changed() { owner_->notifyControl(*this); }

// Setting the present value again sends no notice, and the same holds for the setters that follow,
// so callers may repeat a call freely.
void Control::setVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  changed();
}
void Control::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  changed();
}
void Control::setHint(const std::string& h) {
  if (hint_ == h) return;
  hint_ = h;
  changed();
}
void Control::setShowHint(bool s) {
  if (showHint_ == s) return;
  showHint_ = s;
  changed();
}
void Control::setFontColor(Color c) {
  if (fontColor_ == c) return;
  fontColor_ = c;
  changed();
}
void Control::setUnusable(const std::string& why) {
  if (unusable_ == why) return;
  unusable_ = why;
  changed();
}

Edit::Edit(Form* owner, std::string name, Rect geometry, std::string text)
    : Control(owner, Kind::Edit, std::move(name), geometry), text_(std::move(text)) {}

// The text is stored before the notice and the handler, so both read the new one. A handler may
// call setText() again; the comparison ends the nesting once the text stops changing.
void Edit::setText(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  changed();
  if (onChange) onChange();
}

namespace {

// Bytes of the UTF-8 sequence that starts at t[i]; a stray byte counts as one character.
std::size_t sequenceLength(const std::string& t, std::size_t i) {
  const auto lead = static_cast<unsigned char>(t[i]);
  // Lead bytes below 0x80 are ASCII and 0x80-0xBF are stray continuation bytes; both count as one.
  // For example, 0xC3 starts a pair and 0xE2 a group of three.
  const std::size_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
  // A sequence cut off by the end of the text, or one with a wrong continuation byte, also counts
  // as one byte, so the caller always moves forward and never past the end.
  if (i + n > t.size()) return 1;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

// The longest start of t that fits in maxLength characters. Characters are counted as the
// platform's edits count them, in UTF-16 units, and are never split.
std::string cutToTypedLength(const std::string& t, int maxLength) {
  std::size_t i = 0;
  int units = 0;
  while (i < t.size()) {
    const std::size_t n = sequenceLength(t, i);
    // A four-byte sequence is a surrogate pair in UTF-16. With a limit of 3, two ASCII letters and
    // such a character need 4 units, so only the letters are kept.
    const int width = n == 4 ? 2 : 1;
    if (units + width > maxLength) break;
    units += width;
    i += n;
  }
  return t.substr(0, i);
}

}  // namespace

// The limit applies to typing only: text set by the program through setText() is stored whole. If
// the cut text equals the present one, no event is raised.
void Edit::userType(const std::string& t) {
  setText(maxLength > 0 ? cutToTypedLength(t, maxLength) : t);
}

ComboBox::ComboBox(Form* owner, std::string name, Rect geometry, std::vector<std::string> items)
    : Control(owner, Kind::ComboBox, std::move(name), geometry), items_(std::move(items)) {}

void ComboBox::setItemIndex(int i) {
  // An index out of range means no selection: with three items, 3 becomes -1. text() relies on
  // this when it indexes without a further check. The cast keeps the comparison signed.
  if (i < -1 || i >= static_cast<int>(items_.size())) i = -1;
  if (i == index_) return;
  index_ = i;
  changed();
}

std::string ComboBox::text() const {
  return index_ >= 0 ? items_[static_cast<std::size_t>(index_)] : std::string();
}

// The handler runs even when the same item is chosen again, unlike Edit, where an unchanged text
// raises nothing.
void ComboBox::userChoose(int i) {
  setItemIndex(i);
  if (onChange) onChange();
}

CheckBox::CheckBox(Form* owner, std::string name, Rect geometry, std::string caption)
    : Control(owner, Kind::CheckBox, std::move(name), geometry), caption_(std::move(caption)) {}

void CheckBox::setChecked(bool c) {
  if (checked_ == c) return;
  checked_ = c;
  changed();
}

void CheckBox::userClick() {
  setChecked(!checked_);
  if (onClick) onClick();
}

RadioButton::RadioButton(Form* owner, std::string name, Rect geometry, std::string caption,
                         int group)
    : Control(owner, Kind::RadioButton, std::move(name), geometry),
      caption_(std::move(caption)),
      group_(group) {}

void RadioButton::setChecked(bool c) {
  if (checked_ == c) return;
  checked_ = c;
  changed();
  // Unchecking stops here and checks no other button, so a group may end up with none checked.
  if (!c) return;
  for (Control* other : form().controls()) {
    // The kind is tested first, which makes the static_cast below valid.
    if (other == this || other->kind() != Kind::RadioButton) continue;
    auto* r = static_cast<RadioButton*>(other);
    if (r->group_ == group_ && r->checked_) {
      // The flag is written directly because this button is already the checked one; the notice is
      // still needed so that the view redraws the other. Neither button's onClick runs.
      r->checked_ = false;
      r->changed();
    }
  }
}

void RadioButton::userClick() {
  setChecked(true);
  if (onClick) onClick();
}

Button::Button(Form* owner, std::string name, Rect geometry, std::string caption)
    : Control(owner, Kind::Button, std::move(name), geometry), caption_(std::move(caption)) {}

void Button::setCaption(const std::string& c) {
  if (caption_ == c) return;
  caption_ = c;
  changed();
}

void Button::userClick() {
  if (onClick) onClick();
}

Label::Label(Form* owner, std::string name, Rect geometry, std::string caption)
    : Control(owner, Kind::Label, std::move(name), geometry), caption_(std::move(caption)) {}

void Label::setCaption(const std::string& c) {
  if (caption_ == c) return;
  caption_ = c;
  changed();
}

ListBox::ListBox(Form* owner, std::string name, Rect geometry)
    : Control(owner, Kind::ListBox, std::move(name), geometry) {}

void ListBox::setItems(std::vector<std::string> items) {
  // The old index would point into a different list, so it is dropped. The notice goes out even if
  // the new items are equal.
  items_ = std::move(items);
  index_ = -1;
  changed();
}

void ListBox::addItem(const std::string& s) {
  // Appending leaves earlier positions alone, so the selection stays valid.
  items_.push_back(s);
  changed();
}

void ListBox::clear() {
  items_.clear();
  index_ = -1;
  changed();
}

void ListBox::setItemIndex(int i) {
  if (i < -1 || i >= static_cast<int>(items_.size())) i = -1;
  if (i == index_) return;
  index_ = i;
  changed();
}

std::string ListBox::text() const {
  return index_ >= 0 ? items_[static_cast<std::size_t>(index_)] : std::string();
}

void ListBox::userChoose(int i) {
  setItemIndex(i);
  if (onClick) onClick();
}

Memo::Memo(Form* owner, std::string name, Rect geometry)
    : Control(owner, Kind::Memo, std::move(name), geometry) {}

void Memo::setLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  changed();
}

void Memo::addLine(const std::string& s) {
  lines_.push_back(s);
  changed();
}

void Memo::deleteLine(int index) {
  // Erasing outside the vector would be undefined behaviour, so a bad index is ignored and sends
  // no notice.
  if (index < 0 || index >= static_cast<int>(lines_.size())) return;
  lines_.erase(lines_.begin() + index);
  changed();
}

void Memo::clear() {
  if (lines_.empty()) return;
  lines_.clear();
  changed();
}

Image::Image(Form* owner, std::string name, Rect geometry)
    : Control(owner, Kind::Image, std::move(name), geometry) {}

void Image::setPicture(std::shared_ptr<const Picture> p) {
  // Pictures are not compared, so setting the same one again still notifies the form.
  picture_ = std::move(p);
  changed();
}

Bevel::Bevel(Form* owner, std::string name, Rect geometry)
    : Control(owner, Kind::Bevel, std::move(name), geometry) {}

Table::Table(Form* owner, std::string name, Rect geometry, std::vector<std::string> columns)
    : Control(owner, Kind::Table, std::move(name), geometry), columns_(std::move(columns)) {}
void Table::setRows(std::vector<std::vector<std::string>> rows) {
  rows_ = std::move(rows);
  changed();
}
void Table::addRow(std::vector<std::string> row) {
  rows_.push_back(std::move(row));
  changed();
}
void Table::removeLastRow() {
  if (rows_.empty()) return;
  rows_.pop_back();
  changed();
}
void Table::clear() {
  if (rows_.empty()) return;
  rows_.clear();
  changed();
}

Chart::Chart(Form* owner, std::string name, Rect geometry)
    : Control(owner, Kind::Chart, std::move(name), geometry) {}
void Chart::setSeries(std::vector<ChartSeries> series) {
  series_ = std::move(series);
  changed();
}

MenuItem::MenuItem(Form* owner, MenuItem* parent, std::string name, std::string caption,
                   std::string shortcut)
    : owner_(owner),
      parent_(parent),
      name_(std::move(name)),
      caption_(std::move(caption)),
      shortcut_(std::move(shortcut)) {}

MenuItem& MenuItem::add(std::string name, std::string caption, std::string shortcut) {
  // Items are held by pointer, so the returned reference stays valid while more are added, until
  // removeItems() destroys them.
  items_.push_back(std::make_unique<MenuItem>(owner_, this, std::move(name), std::move(caption),
                                              std::move(shortcut)));
  // Sent once the item is in the list, but before the caller can set its onClick or submenu.
  owner_->notifyMenuItems(*this);
  return *items_.back();
}

void MenuItem::removeItems() {
  if (items_.empty()) return;
  // Destroys the children with their own submenus, so references obtained from add() end here.
  items_.clear();
  owner_->notifyMenuItems(*this);
}

void MenuItem::changed() { owner_->notifyMenu(*this); }

void MenuItem::setChecked(bool c) {
  if (checked_ == c) return;
  checked_ = c;
  changed();
}
void MenuItem::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  changed();
}
void MenuItem::setVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  changed();
}

void MenuItem::userClick() {
  // Visibility is not tested: a hidden item that is enabled still runs its handler.
  if (!enabled_ || !onClick) return;
  // The handler may remove this item (a recent-file entry that no longer exists), so it runs
  // from a copy and nothing of the item is touched afterwards.
  const Handler handler = onClick;
  handler();
}

}  // namespace ui
