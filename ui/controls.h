#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/platform.h"

namespace ui {

class Form;

using Color = uint32_t;  // 0xRRGGBB
constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;
constexpr Color kRed = 0xFF0000;
constexpr Color kGreen = 0x008000;
constexpr Color kBlue = 0x0000FF;
constexpr Color kNavy = 0x000080;
constexpr Color kLightCyan = 0x80FFFF;
constexpr Color kButtonFace = 0xF0F0F0;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Font {
  std::string family = "MS Sans Serif";
  int pointSize = 8;
  bool bold = false;
  bool italic = false;
};

enum class Kind {
  Edit,
  ComboBox,
  CheckBox,
  RadioButton,
  Button,
  Label,
  ListBox,
  Memo,
  Image,
  Bevel,
  Table,
  Chart
};
enum class Align { Left, Center, Right };

const char* kindName(Kind k);

using Handler = std::function<void()>;

// What a field means to a player: the name a screen reader speaks and the What's This text.
struct FieldHelp {
  std::string name;
  std::string description;
};

// A control of a form. Design-time properties are plain fields set while the form is built;
// run-time changes go through setters, which tell the form's view. Setters never raise
// events except Edit::setText, which behaves as a user edit does. The user* members raise a
// user's event without checking whether the user could act; views go through user_input.h.
class Control {
 public:
  Control(Form* owner, Kind kind, std::string name, Rect geometry);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  const std::string& name() const { return name_; }
  Kind kind() const { return kind_; }
  Form& form() const { return *owner_; }

  Rect geometry;
  Font font;
  int tabOrder = -1;  // -1: not in the keyboard order
  bool parentFont = true;
  // Shows a figure the form computes: the view greys it while the form is stale.
  bool result = false;
  FieldHelp help;

  bool visible() const { return visible_; }
  void setVisible(bool v);
  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  const std::string& hint() const { return hint_; }
  void setHint(const std::string& h);
  bool showHint() const { return showHint_; }
  void setShowHint(bool s);
  Color fontColor() const { return fontColor_; }
  void setFontColor(Color c);
  // Why the text is not used, empty while it is usable. A state of its own: it leaves the
  // text, hint and colour as they are; the view marks the control while it is set.
  const std::string& unusable() const { return unusable_; }
  void setUnusable(const std::string& why);

 protected:
  void changed();

 private:
  Form* owner_;
  Kind kind_;
  std::string name_;
  bool visible_ = true;
  bool enabled_ = true;
  std::string hint_;
  bool showHint_ = false;
  Color fontColor_ = kBlack;
  std::string unusable_;
};

// Single-line edit. A program-made text change raises the change event like a typed one.
class Edit : public Control {
 public:
  Edit(Form* owner, std::string name, Rect geometry, std::string text = "");
  const std::string& text() const { return text_; }
  // Sets the text; when it differs, runs the change handler at once, nested.
  void setText(const std::string& t);
  // The user replaces the whole text (cut to the typed length, as the edit refuses more).
  void userType(const std::string& t);
  int maxLength = 0;  // typed characters; 0 = no limit
  bool readOnly = false;
  Align alignment = Align::Left;
  Handler onChange;

 private:
  std::string text_;
};

// Drop-down list: choosing only, no typing. A program-made selection raises nothing.
class ComboBox : public Control {
 public:
  ComboBox(Form* owner, std::string name, Rect geometry, std::vector<std::string> items);
  // The items from a table of texts (std::array<const char*, N>).
  template <class Texts>
  ComboBox(Form* owner, std::string name, Rect geometry, const Texts& texts)
      : ComboBox(owner, std::move(name), geometry,
                 std::vector<std::string>(std::begin(texts), std::end(texts))) {}
  const std::vector<std::string>& items() const { return items_; }
  int itemIndex() const { return index_; }
  void setItemIndex(int i);  // -1 = no selection; no event
  std::string text() const;  // the selected item, empty without selection
  void userChoose(int i);
  Handler onChange;

 private:
  std::vector<std::string> items_;
  int index_ = -1;
};

class CheckBox : public Control {
 public:
  CheckBox(Form* owner, std::string name, Rect geometry, std::string caption);
  const std::string& caption() const { return caption_; }
  bool checked() const { return checked_; }
  void setChecked(bool c);  // no event
  void userClick();         // toggles, then the click handler
  Handler onClick;

 private:
  std::string caption_;
  bool checked_ = false;
};

// Radio buttons of one form and group exclude each other.
class RadioButton : public Control {
 public:
  RadioButton(Form* owner, std::string name, Rect geometry, std::string caption, int group = 0);
  const std::string& caption() const { return caption_; }
  bool checked() const { return checked_; }
  void setChecked(bool c);  // no event; checking unchecks the group's others
  void userClick();
  int group() const { return group_; }
  Handler onClick;

 private:
  std::string caption_;
  bool checked_ = false;
  int group_;
};

class Button : public Control {
 public:
  Button(Form* owner, std::string name, Rect geometry, std::string caption);
  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& c);
  void userClick();
  bool isDefault = false;  // Enter in the form's edits clicks it
  Handler onClick;

 private:
  std::string caption_;
};

class Label : public Control {
 public:
  Label(Form* owner, std::string name, Rect geometry, std::string caption);
  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& c);
  bool transparent = false;
  bool autoSize = true;
  // Drawn in its colour within a thin dark rim, legible over a picture; a matter of display only.
  bool outlined = false;
  Align alignment = Align::Left;

 private:
  std::string caption_;
};

class ListBox : public Control {
 public:
  ListBox(Form* owner, std::string name, Rect geometry);
  const std::vector<std::string>& items() const { return items_; }
  void setItems(std::vector<std::string> items);  // clears the selection
  void addItem(const std::string& s);
  void clear();
  int itemIndex() const { return index_; }
  void setItemIndex(int i);  // no event
  std::string text() const;
  void userChoose(int i);
  Handler onClick;

 private:
  std::vector<std::string> items_;
  int index_ = -1;
};

// Multi-line text.
class Memo : public Control {
 public:
  Memo(Form* owner, std::string name, Rect geometry);
  const std::vector<std::string>& lines() const { return lines_; }
  void setLines(std::vector<std::string> lines);
  void addLine(const std::string& s);
  void deleteLine(int index);  // from 0; out of range does nothing
  void clear();
  bool readOnly = false;
  bool verticalScrollBar = false;
  Align alignment = Align::Left;

 private:
  std::vector<std::string> lines_;
};

// Picture stretched over its rectangle.
class Image : public Control {
 public:
  Image(Form* owner, std::string name, Rect geometry);
  const std::shared_ptr<const Picture>& picture() const { return picture_; }
  void setPicture(std::shared_ptr<const Picture> p);
  bool stretch = true;

 private:
  std::shared_ptr<const Picture> picture_;
};

class Bevel : public Control {
 public:
  Bevel(Form* owner, std::string name, Rect geometry);
};

// A read-only grid of texts under column headings; the user may select and copy, not edit.
class Table : public Control {
 public:
  Table(Form* owner, std::string name, Rect geometry, std::vector<std::string> columns);
  const std::vector<std::string>& columns() const { return columns_; }
  const std::vector<std::vector<std::string>>& rows() const { return rows_; }
  void setRows(std::vector<std::vector<std::string>> rows);
  void addRow(std::vector<std::string> row);
  void removeLastRow();  // nothing when empty
  void clear();

 private:
  std::vector<std::string> columns_;
  std::vector<std::vector<std::string>> rows_;
};

// One line of a chart: a value per point, points at x = 1, 2, 3...
struct ChartSeries {
  std::string name;
  Color color = kBlack;
  bool dashed = false;
  std::vector<double> values;
};

// A line chart of one or more series over a shared x axis (round numbers).
class Chart : public Control {
 public:
  Chart(Form* owner, std::string name, Rect geometry);
  std::string xTitle, yTitle;  // axis titles, design-time
  const std::vector<ChartSeries>& series() const { return series_; }
  void setSeries(std::vector<ChartSeries> series);

 private:
  std::vector<ChartSeries> series_;
};

// A main-menu item; a caption "-" makes a separator. Items with children, or marked as a
// submenu, are menus.
class MenuItem {
 public:
  MenuItem(Form* owner, MenuItem* parent, std::string name, std::string caption,
           std::string shortcut = "");
  const std::string& name() const { return name_; }
  Form& form() const { return *owner_; }
  const std::string& caption() const { return caption_; }
  const std::string& shortcut() const { return shortcut_; }  // e.g. "Ctrl+R"
  bool isSeparator() const { return caption_ == "-"; }
  MenuItem* parent() const { return parent_; }
  const std::vector<std::unique_ptr<MenuItem>>& items() const { return items_; }
  MenuItem& add(std::string name, std::string caption, std::string shortcut = "");
  // Removes every child. A view rebuilds the menu; a child may be removed from inside its own
  // click handler.
  void removeItems();
  bool submenu = false;  // a menu even while it has no items (a list filled at run time)
  bool isMenu() const { return submenu || !items_.empty(); }

  bool checked() const { return checked_; }
  void setChecked(bool c);
  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  bool visible() const { return visible_; }
  void setVisible(bool v);
  void userClick();  // runs the click handler (enabled items only)
  Handler onClick;

 private:
  void changed();
  Form* owner_;
  MenuItem* parent_;
  std::string name_, caption_, shortcut_;
  bool checked_ = false, enabled_ = true, visible_ = true;
  std::vector<std::unique_ptr<MenuItem>> items_;
};

}  // namespace ui
