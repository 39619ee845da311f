/*
 * Mirrors the application's forms in the page and brings the user's input back. The constructor
 * numbers forms, controls and menu items and sends one full description; after that both sides
 * name things by these numbers. Changes are queued once per object and flush sends them as one
 * list, followed by pictures. Input enters through the exported functions at the end, is resolved
 * from numbers to objects, and goes through run, which flushes afterwards. When a menu's items
 * change they are renumbered, and the new tree is sent ahead of other changes.
 */
#include "ui/web/web_view.h"

#include <emscripten.h>

#include <algorithm>
#include <exception>

#include "ui/user_input.h"
#include "ui/web/web_bridge.h"

namespace ui::web {

// The view that the exported functions and the platform reach. The latest one constructed takes
// the place, and its destructor clears it.
HtmlView* HtmlView::current_ = nullptr;

namespace {

// There is no default label, so a compiler can warn when an alignment is added and not handled;
// the return after the switch covers Left.
const char* alignName(Align a) {
  switch (a) {
    case Align::Center:
      return "center";
    case Align::Right:
      return "right";
    case Align::Left:
      break;
  }
  return "left";
}

// A label shows "&&" as one ampersand and drops the "&" that marks an accelerator.
std::string labelText(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      // The bounds test comes first, so a lone "&" at the end is simply dropped. "&Save && Exit"
      // becomes "Save & Exit".
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

const char* placeName(CaptionPlace p) {
  switch (p) {
    case CaptionPlace::LeftOf:
      return "leftOf";
    case CaptionPlace::RightOf:
      return "rightOf";
    case CaptionPlace::Below:
      return "below";
    case CaptionPlace::Above:
      return "above";
    case CaptionPlace::CentredIn:
      return "centredIn";
    case CaptionPlace::AboveLeft:
      return "aboveLeft";
  }
  return "leftOf";
}

// Adds a "font" member, so an object must be open in the writer.
void font(Json& j, const Font& f) {
  j.key("font").beginObject();
  j.field("family", f.family).field("size", f.pointSize).field("bold", f.bold);
  j.field("italic", f.italic).endObject();
}

void strings(Json& j, std::string_view k, const std::vector<std::string>& v) {
  j.key(k).beginArray();
  for (const std::string& s : v) j.value(s);
  j.endArray();
}

}  // namespace

// The numbering has to be finished before describe runs: it looks ids up with operator[], which
// would quietly give an unnumbered object a fresh default entry.
HtmlView::HtmlView(Application& app) : app_(app) {
  current_ = this;
  for (Form* f : app.forms()) {
    const int id = static_cast<int>(forms_.size());
    forms_.push_back(f);
    formIds_[f] = id;
    int index = 0;
    // A control's number is its position in the form's list. The method input indexes that same
    // list, so the list must keep its order while the view exists.
    for (Control* c : f->controls()) controlIds_[c] = {id, index++};
    // The form's slot must exist before indexMenus fills it.
    menus_.emplace_back();
    indexMenus(id);
    f->setView(this);
  }
  json_.clear();
  describe(json_);
  bridge::build(json_.text().c_str());
  // Pictures follow the description because they are addressed by the numbers it gives out.
  // Forcing also sends a control that has no picture yet.
  for (const auto& [c, ref] : controlIds_)
    if (c->kind() == Kind::Image) sendPicture(*c, true);
}

// Numbers a form's menu items depth first, a parent before its children: File with Open and Save,
// then Help, gives 0, 1, 2, 3. On a repeated call the old numbers are removed first. Old items may
// already be destroyed, so their pointers serve as keys and are not followed.
void HtmlView::indexMenus(int form) {
  std::vector<MenuItem*>& items = menus_[static_cast<std::size_t>(form)];
  for (const MenuItem* m : items) menuIds_.erase(m);
  items.clear();
  // A std::function, because the lambda has to call itself by name.
  std::function<void(const std::vector<std::unique_ptr<MenuItem>>&)> walk =
      [&](const std::vector<std::unique_ptr<MenuItem>>& children) {
        for (const auto& m : children) {
          // The number is the list's size before the push, so it is also the item's index in
          // menus_.
          menuIds_[m.get()] = {form, static_cast<int>(items.size())};
          items.push_back(m.get());
          walk(m->items());
        }
      };
  walk(forms_[static_cast<std::size_t>(form)]->menu());
}

HtmlView::~HtmlView() {
  // A form that has since been given another view keeps it. The forms must still exist at this
  // point.
  for (Form* f : forms_)
    if (f->view() == this) f->setView(nullptr);
  if (current_ == this) current_ = nullptr;
}

// Used once, for the first description; later changes go out through flush.
void HtmlView::describe(Json& j) {
  j.beginObject().field("title", app_.title);
  j.key("forms").beginArray();
  for (int id = 0; id < static_cast<int>(forms_.size()); ++id) describeForm(j, id);
  j.endArray().endObject();
}

void HtmlView::describeForm(Json& j, int id) {
  const Form& f = *forms_[static_cast<std::size_t>(id)];
  j.beginObject().field("id", id).field("name", f.name());
  j.field("main", app_.mainForm() == &f);
  j.field("width", f.clientWidth).field("height", f.clientHeight);
  j.field("left", f.left).field("top", f.top);
  j.field("center", f.position == Position::ScreenCenter);
  j.field("color", cssColor(f.color));
  j.field("dialog", f.borderStyle == BorderStyle::Dialog);
  j.field("closable", f.borderIcons.systemMenu);
  j.field("stayOnTop", f.stayOnTop).field("drops", f.acceptsDrops());
  font(j, f.font);
  j.key("captions").beginArray();
  for (const FieldCaption& c : f.fieldCaptions) {
    j.beginObject().field("text", c.text).field("place", placeName(c.place));
    j.field("x", c.anchor.x).field("y", c.anchor.y).field("w", c.anchor.w).field("h", c.anchor.h);
    j.endObject();
  }
  j.endArray();
  j.key("state");
  // The state is written by the same function that flush uses, so the page gets one shape for the
  // first description and for updates.
  formState(j, f);
  j.key("menu");
  describeMenu(j, id, f.menu());
  j.key("controls").beginArray();
  for (const Control* c : f.controls()) describeControl(j, *c);
  j.endArray().endObject();
}

// Calls itself for submenus, nesting their items under the parent. The ids come from indexMenus,
// which must have run since the items last changed.
void HtmlView::describeMenu(Json& j, int form,
                            const std::vector<std::unique_ptr<MenuItem>>& items) {
  j.beginArray();
  for (const auto& m : items) {
    j.beginObject().field("id", menuIds_[m.get()].index).field("name", m->name());
    j.field("caption", m->caption()).field("shortcut", m->shortcut());
    j.field("separator", m->isSeparator());
    j.key("state");
    menuState(j, *m);
    j.key("items");
    describeMenu(j, form, m->items());
    j.endObject();
  }
  j.endArray();
}

void HtmlView::describeControl(Json& j, const Control& c) {
  const Form& f = c.form();
  j.beginObject().field("id", controlIds_[&c].index).field("name", c.name());
  j.field("kind", kindName(c.kind()));
  j.field("x", c.geometry.x).field("y", c.geometry.y);
  j.field("w", c.geometry.w).field("h", c.geometry.h);
  j.field("tab", c.tabOrder).field("result", c.result);
  j.field("helpName", c.help.name).field("help", c.help.description);
  // A control that follows its form gets the form's font written out, so the page need not resolve
  // the inheritance.
  font(j, c.parentFont ? f.font : c.font);
  // What is written here is sent once, with the first description; what may change later belongs
  // in controlState. A combo box's items are therefore fixed after the start, while its index is
  // updated.
  switch (c.kind()) {
    case Kind::Edit: {
      const auto& e = static_cast<const Edit&>(c);
      j.field("maxLength", e.maxLength).field("align", alignName(e.alignment));
      break;
    }
    case Kind::ComboBox:
      strings(j, "items", static_cast<const ComboBox&>(c).items());
      break;
    case Kind::CheckBox:
      j.field("caption", labelText(static_cast<const CheckBox&>(c).caption()));
      break;
    case Kind::RadioButton: {
      const auto& r = static_cast<const RadioButton&>(c);
      j.field("caption", labelText(r.caption())).field("group", r.group());
      break;
    }
    case Kind::Button:
      j.field("isDefault", static_cast<const Button&>(c).isDefault);
      break;
    case Kind::Label: {
      const auto& l = static_cast<const Label&>(c);
      j.field("transparent", l.transparent).field("autoSize", l.autoSize);
      j.field("align", alignName(l.alignment));
      break;
    }
    case Kind::Memo: {
      const auto& m = static_cast<const Memo&>(c);
      j.field("scroll", m.verticalScrollBar).field("align", alignName(m.alignment));
      break;
    }
    case Kind::Image:
      j.field("stretch", static_cast<const Image&>(c).stretch);
      break;
    case Kind::Table:
      strings(j, "columns", static_cast<const Table&>(c).columns());
      break;
    case Kind::Chart: {
      const auto& ch = static_cast<const Chart&>(c);
      j.field("xTitle", ch.xTitle).field("yTitle", ch.yTitle);
      break;
    }
    case Kind::ListBox:
    case Kind::Bevel:
      break;
  }
  j.key("state");
  controlState(j, c);
  j.endObject();
}

void HtmlView::formState(Json& j, const Form& f) {
  j.beginObject().field("caption", f.caption()).field("visible", f.visible());
  j.field("active", app_.activeForm() == &f);
  // Without blending the form is fully opaque, whatever blend value is set.
  j.field("opacity", f.alphaBlend() ? f.alphaBlendValue() : 255);
  j.field("captionsShown", f.captionsShown()).field("stale", f.stale());
  j.endObject();
}

void HtmlView::menuState(Json& j, const MenuItem& m) {
  j.beginObject().field("checked", m.checked()).field("enabled", m.enabled());
  j.field("visible", m.visible()).endObject();
}

// Writes the whole changeable state and not a difference, so several changes between two flushes
// need just one entry.
void HtmlView::controlState(Json& j, const Control& c) {
  j.beginObject().field("visible", c.visible()).field("enabled", c.enabled());
  // An empty tip tells the page that there is nothing to show, either because hints are off or
  // because the text is empty.
  j.field("tip", c.showHint() ? c.hint() : std::string());
  j.field("color", cssColor(c.fontColor())).field("unusable", c.unusable());
  switch (c.kind()) {
    case Kind::Edit: {
      const auto& e = static_cast<const Edit&>(c);
      j.field("text", e.text()).field("readOnly", e.readOnly);
      break;
    }
    case Kind::ComboBox:
      j.field("index", static_cast<const ComboBox&>(c).itemIndex());
      break;
    case Kind::CheckBox:
      j.field("checked", static_cast<const CheckBox&>(c).checked());
      break;
    case Kind::RadioButton:
      j.field("checked", static_cast<const RadioButton&>(c).checked());
      break;
    case Kind::Button:
      j.field("caption", static_cast<const Button&>(c).caption());
      break;
    case Kind::Label:
      j.field("caption", labelText(static_cast<const Label&>(c).caption()));
      break;
    case Kind::ListBox: {
      const auto& l = static_cast<const ListBox&>(c);
      // Unlike a combo box's, a list box's items are part of the state, so the full list goes out
      // with each update of the control.
      strings(j, "items", l.items());
      j.field("index", l.itemIndex());
      break;
    }
    case Kind::Memo:
      strings(j, "lines", static_cast<const Memo&>(c).lines());
      break;
    case Kind::Table: {
      j.key("rows").beginArray();
      for (const auto& row : static_cast<const Table&>(c).rows()) {
        j.beginArray();
        for (const std::string& cell : row) j.value(cell);
        j.endArray();
      }
      j.endArray();
      break;
    }
    case Kind::Chart: {
      j.key("series").beginArray();
      for (const ChartSeries& s : static_cast<const Chart&>(c).series()) {
        j.beginObject().field("name", s.name).field("color", cssColor(s.color));
        j.field("dashed", s.dashed).key("values").beginArray();
        // A value that is not finite is written as null, which keeps the later points at their
        // positions.
        for (double v : s.values) j.value(v);
        j.endArray().endObject();
      }
      j.endArray();
      break;
    }
    // A picture's pixels do not travel in the JSON; sendPicture hands them over separately.
    case Kind::Image:
    case Kind::Bevel:
      break;
  }
  j.endObject();
}

// Hands an Image control's pixels to the page. The control must be of that kind, as the cast is
// unchecked; both callers test it.
void HtmlView::sendPicture(const Control& c, bool force) {
  const auto& pic = static_cast<const Image&>(c).picture();
  // A reference into the map, so the assignment below records what was sent. The comparison is by
  // address: a new picture object is sent, while other changes of the control do not copy the
  // pixels again.
  const void*& shown = shownPictures_[&c];
  if (!force && shown == pic.get()) return;
  shown = pic.get();
  const ControlRef ref = controlIds_[&c];
  // The page reads width times height times 3 bytes straight from memory, so a shorter buffer
  // would be read past its end; 100 by 50 pixels need 15000 bytes. A picture that falls short is
  // sent as none.
  const bool whole = pic && !pic->empty() &&
                     pic->rgb.size() >= static_cast<std::size_t>(pic->width) *
                                            static_cast<std::size_t>(pic->height) * 3;
  bridge::picture(ref.form, ref.index, whole ? pic->rgb.data() : nullptr, whole ? pic->width : 0,
                  whole ? pic->height : 0);
}

// The set admits an object once, and the list keeps the order of first changes. The state itself
// is read at flush time, so the latest values go out.
void HtmlView::formChanged(Form& form) {
  if (dirty_.insert(&form).second) dirtyForms_.push_back(&form);
}

void HtmlView::controlChanged(Control& control) {
  if (dirty_.insert(&control).second) dirtyControls_.push_back(&control);
}

void HtmlView::menuChanged(MenuItem& item) {
  if (dirty_.insert(&item).second) dirtyMenus_.push_back(&item);
}

void HtmlView::menuItemsChanged(MenuItem& menu) {
  const auto it = formIds_.find(&menu.form());
  // A form this view has not numbered has nothing to update.
  if (it == formIds_.end()) return;
  // Removed items are gone: their numbers go, and so does any change of theirs not yet sent.
  indexMenus(it->second);
  // Pointers of removed items are compared, not followed. They leave dirty_ as well: a new item at
  // the same address would otherwise count as already queued, and its change would be lost.
  std::erase_if(dirtyMenus_, [&](const MenuItem* m) {
    if (menuIds_.count(m)) return false;
    dirty_.erase(m);
    return true;
  });
  // One entry a form is enough, because the tree is written from the menu as it stands at the
  // flush.
  if (std::find(menuTrees_.begin(), menuTrees_.end(), it->second) == menuTrees_.end())
    menuTrees_.push_back(it->second);
}

void HtmlView::flush() {
  // Nothing pending means no call to the page, which makes repeated flushes cheap.
  if (dirty_.empty() && menuTrees_.empty()) return;
  json_.clear();
  json_.beginArray();
  // A rebuilt menu first: the changes that follow may name its new items.
  for (const int form : menuTrees_) {
    json_.beginObject().field("form", form).key("menuTree");
    describeMenu(json_, form, forms_[static_cast<std::size_t>(form)]->menu());
    json_.endObject();
  }
  menuTrees_.clear();
  for (const Form* f : dirtyForms_) {
    json_.beginObject().field("form", formIds_[f]).key("state");
    formState(json_, *f);
    json_.endObject();
  }
  for (const Control* c : dirtyControls_) {
    const ControlRef ref = controlIds_[c];
    json_.beginObject().field("form", ref.form).field("control", ref.index).key("state");
    controlState(json_, *c);
    json_.endObject();
  }
  for (const MenuItem* m : dirtyMenus_) {
    const ControlRef ref = menuIds_[m];
    json_.beginObject().field("form", ref.form).field("menu", ref.index).key("state");
    menuState(json_, *m);
    json_.endObject();
  }
  json_.endArray();
  // The changed controls move to a local list, because the queues are emptied before the page is
  // called but the pictures still have to follow the update.
  std::vector<const Control*> controls;
  controls.swap(dirtyControls_);
  dirtyForms_.clear();
  dirtyMenus_.clear();
  dirty_.clear();
  bridge::update(json_.text().c_str());
  // Not forced, so an image control whose hint alone changed does not send its pixels again.
  for (const Control* c : controls)
    if (c->kind() == Kind::Image) sendPicture(*c, false);
}

// Runs one user action and brings the page up to date. The first flush shows the result before
// afterAction, which may take long or wait for the user; a refused action skips both.
void HtmlView::run(const std::function<Refusal()>& action) {
  // No exception may leave for the page. The guard reports every error of an action; what
  // escapes it (the message box itself failing) or comes from afterAction is only logged.
  try {
    if (action() == Refusal::None) {
      flush();
      if (afterAction) afterAction();
    }
  } catch (const std::exception& e) {
    emscripten_log(EM_LOG_ERROR, "Unreported error: %s", e.what());
  } catch (...) {
    emscripten_log(EM_LOG_ERROR, "Unreported error");
  }
  // Reached after a refusal or a logged error too, and it sends what afterAction itself has
  // changed. The page hears of the end of the program after this last update.
  flush();
  if (app_.terminated()) bridge::terminated();
}

// The guard reports no refusal, so afterAction follows unless an exception escapes.
void HtmlView::runAction(const std::function<void()>& action) {
  run([&] {
    app_.guard(action);
    return Refusal::None;
  });
}

// Turns the page's numbers into objects and applies one input. An unknown form is ignored. An
// unknown control or menu item becomes null, which is refused as WrongKind where one is required;
// Close needs just the form, and Return passes the null on.
void HtmlView::input(Input kind, int form, int control, int value, const std::string& text) {
  if (form < 0 || form >= static_cast<int>(forms_.size())) return;
  Form& f = *forms_[static_cast<std::size_t>(form)];
  const auto& controls = f.controls();
  Control* c = control >= 0 && control < static_cast<int>(controls.size())
                   ? controls[static_cast<std::size_t>(control)]
                   : nullptr;
  const auto& items = menus_[static_cast<std::size_t>(form)];
  // The value is read as a menu item's number for Menu input alone; for Choose it is the chosen
  // entry's index.
  MenuItem* item = kind == Input::Menu && value >= 0 && value < static_cast<int>(items.size())
                       ? items[static_cast<std::size_t>(value)]
                       : nullptr;
  constexpr InputSource kWindow = InputSource::Window;
  // What the page shows may be older than the program's state: the rules refuse what the
  // program has disabled or hidden since, and the page is brought up to date instead.
  run([&] {
    switch (kind) {
      case Input::Type:
        // The page's edit has limited the typed part to the typed length, as the desktop's does.
        return c ? typeText(*c, text, kWindow, Typing::InPlace) : Refusal::WrongKind;
      case Input::Choose:
        return c ? chooseItem(*c, value, kWindow) : Refusal::WrongKind;
      case Input::Click:
        return c ? clickControl(*c, kWindow) : Refusal::WrongKind;
      case Input::Menu:
        return item ? chooseMenuItem(*item, kWindow) : Refusal::WrongKind;
      case Input::Close:
        return closeForm(f, kWindow);
      case Input::Return:
        return pressReturn(f, c, kWindow);
    }
    // Reached when the number from the page matches none of the kinds.
    return Refusal::WrongKind;
  });
  // A refused input leaves the page as the program has it.
  if (c) controlChanged(*c);
  // The flush inside run came before the control was marked, so it needs another one here.
  flush();
}

// Does not go through run: no afterAction follows, and a change this causes waits for the next
// flush.
void HtmlView::activate(int form) {
  if (form < 0 || form >= static_cast<int>(forms_.size())) return;
  app_.setActiveForm(forms_[static_cast<std::size_t>(form)]);
}

void HtmlView::drop(int form, int x, int y, const std::string& path) {
  if (form < 0 || form >= static_cast<int>(forms_.size())) return;
  // Called ahead of run, so the listener hears of the path before afterAction can look at the
  // files.
  if (fileDropped) fileDropped(path);
  Form& f = *forms_[static_cast<std::size_t>(form)];
  run([&] { return dropFile(f, path, x, y, InputSource::Window); });
}

}  // namespace ui::web

extern "C" {

// Exported under its plain C name and kept although no C++ code calls it. The kind is cast from a
// number, so the page's numbering must match the order of Input. A null text counts as empty, and
// without a view the call does nothing.
EMSCRIPTEN_KEEPALIVE void pugweb_input(int kind, int form, int control, int value,
                                       const char* text) {
  if (ui::web::HtmlView* v = ui::web::HtmlView::current())
    v->input(static_cast<ui::web::Input>(kind), form, control, value, text ? text : "");
}

// The path names a file already in the program's file system, as dropFile receives nothing else of
// it but the position.
EMSCRIPTEN_KEEPALIVE void pugweb_drop(int form, int x, int y, const char* path) {
  if (ui::web::HtmlView* v = ui::web::HtmlView::current()) v->drop(form, x, y, path ? path : "");
}

EMSCRIPTEN_KEEPALIVE void pugweb_activate(int form) {
  if (ui::web::HtmlView* v = ui::web::HtmlView::current()) v->activate(form);
}

}  // extern "C"
