#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/field_caption.h"
#include "ui/platform.h"
#include "ui/user_input.h"

namespace ui {

class Application;
class Form;

// What a renderer (the Qt view) is told when the program changes a form. Property changes
// made by the program never come back as events.
class FormView {
 public:
  virtual ~FormView() = default;
  virtual void formChanged(Form& form) = 0;  // caption, visibility, opacity, focus
  virtual void controlChanged(Control& control) = 0;
  virtual void menuChanged(MenuItem& item) = 0;
  // `menu`'s children were added or removed after the view was built.
  virtual void menuItemsChanged(MenuItem& /*menu*/) {}
};

enum class BorderStyle { Single, Dialog };
enum class Position { Designed, ScreenCenter };

struct BorderIcons {
  bool systemMenu = true;
  bool minimize = true;
  bool maximize = false;
};

// A window. Derived classes declare their controls as members (registered in declaration
// order) and their handlers as member functions.
class Form {
 public:
  Form(Application& app, std::string name);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form();

  Application& app() const { return app_; }
  const std::string& name() const { return name_; }

  // Design-time properties.
  int clientWidth = 300, clientHeight = 200;
  int left = 0, top = 0;
  Position position = Position::Designed;
  Color color = kButtonFace;
  BorderStyle borderStyle = BorderStyle::Single;
  BorderIcons borderIcons;
  bool stayOnTop = false;
  Font font;
  std::vector<FieldCaption> fieldCaptions;

  // Whether the view draws fieldCaptions over the form.
  bool captionsShown() const { return captionsShown_; }
  void setCaptionsShown(bool on);
  // The results shown no longer follow the inputs (one is unusable); the view greys every
  // result control while it is set.
  bool stale() const { return stale_; }
  void setStale(bool on);

  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& c);

  bool visible() const { return visible_; }
  void show();  // shows or brings forward, and makes it the active window
  void hide();
  // The user closes the window: a tool window hides, the main window ends the program.
  void userClose();
  void setFocus();  // makes it the active window

  // Translucency: AlphaBlend switched on and off, with its opacity 0..255.
  bool alphaBlend() const { return alphaBlend_; }
  int alphaBlendValue() const { return alphaBlendValue_; }
  void setAlphaBlend(bool on);
  void setAlphaBlendValue(int v);

  const std::vector<Control*>& controls() const { return controls_; }
  Control* findControl(const std::string& name) const;
  const std::vector<std::unique_ptr<MenuItem>>& menu() const { return menu_; }
  MenuItem& addMenu(std::string name, std::string caption, std::string shortcut = "");
  MenuItem* findMenuItem(const std::string& name) const;
  Button* defaultButton() const;

  // A file dropped onto the window at (x, y) in client coordinates. Forms without a handler
  // take no drops.
  std::function<void(const std::string& path, int x, int y)> onDropFile;
  bool acceptsDrops() const { return static_cast<bool>(onDropFile); }
  void userDropFile(const std::string& path, int x, int y);

  void setView(FormView* v) { view_ = v; }
  FormView* view() const { return view_; }

  // Called by controls and menu items.
  void registerControl(Control* c) { controls_.push_back(c); }
  void notifyControl(Control& c);
  void notifyMenu(MenuItem& m);
  void notifyMenuItems(MenuItem& m);

 private:
  void notifyForm();
  Application& app_;
  std::string name_;
  std::string caption_;
  bool visible_ = false;
  bool alphaBlend_ = false;
  int alphaBlendValue_ = 255;
  bool captionsShown_ = false;
  bool stale_ = false;
  std::vector<Control*> controls_;
  std::vector<std::unique_ptr<MenuItem>> menu_;
  FormView* view_ = nullptr;
};

// The program's one application object: its title, platform, forms and the guard where every
// user action enters.
class Application {
 public:
  explicit Application(Platform& platform) : platform_(platform) {}
  Platform& platform() const { return platform_; }

  std::string title;

  void addForm(Form* f);
  const std::vector<Form*>& forms() const { return forms_; }
  Form* findForm(const std::string& name) const;
  Form* mainForm() const { return mainForm_; }
  void setMainForm(Form* f) { mainForm_ = f; }
  Form* activeForm() const { return activeForm_; }
  void setActiveForm(Form* f) { activeForm_ = f; }

  // Runs a user action: the one error policy. A ConvertError or FloatError thrown anywhere
  // inside, however deeply nested in change handlers, abandons the whole action and is shown
  // once in the message box. Any other exception is a fault of the program: what the source
  // does with it is stated beside InputSource ("Unknown error" when it carries no text). A
  // guard entered inside another runs its action plainly and lets the outer one report.
  void guard(const std::function<void()>& action, InputSource source = InputSource::Window);
  // Shows a message in the message box with the application title.
  void showMessage(const std::string& text) { platform_.showMessage(title, text); }

  bool terminated() const { return terminated_; }
  void terminate() { terminated_ = true; }
  std::function<void()> onTerminate;

 private:
  Platform& platform_;
  std::vector<Form*> forms_;
  Form* mainForm_ = nullptr;
  Form* activeForm_ = nullptr;
  bool terminated_ = false;
  int guardDepth_ = 0;
};

}  // namespace ui
