#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ui/form.h"
#include "ui/user_input.h"
#include "ui/web/web_json.h"

namespace ui::web {

// What the page sends when the user acts; the page's state.js has the same numbers.
enum class Input { Type = 1, Choose = 2, Click = 3, Menu = 4, Close = 5, Return = 6 };

// The HTML view of every form of the application: the page (web/site-src/js/) builds an
// element for each control from the description sent here, and is sent what the program
// changed after each user action, in one batch. Program-made changes never come back as
// events: the page raises events only for what the user does, and setting an element's value
// raises none. User input enters through `input` and the user-input functions.
class HtmlView : public FormView {
 public:
  explicit HtmlView(Application& app);
  ~HtmlView() override;
  HtmlView(const HtmlView&) = delete;
  HtmlView& operator=(const HtmlView&) = delete;

  void formChanged(Form& form) override;
  void controlChanged(Control& control) override;
  void menuChanged(MenuItem& item) override;
  void menuItemsChanged(MenuItem& menu) override;

  // A user action from the page: a form by number, a control (or menu item) by number.
  void input(Input kind, int form, int control, int value, const std::string& text);
  // The user brought a window to the front: it becomes the active form (no event).
  void activate(int form);
  // The user dropped a file (already in the page's file system) onto a form at (x, y) in its
  // client coordinates.
  void drop(int form, int x, int y, const std::string& path);
  // Runs a program action that no control raised (the page opened with a link) as a user
  // action: inside the application's guard, followed by afterAction.
  void runAction(const std::function<void()>& action);
  // Sends what changed since the last flush; done after each action and before each dialog.
  void flush();
  // Runs after each user action, once the view is up to date (downloads, storage).
  std::function<void()> afterAction;
  // A dropped file was put into the page's file system: it is the user's, no download.
  std::function<void(const std::string& path)> fileDropped;

  static HtmlView* current() { return current_; }

 private:
  struct ControlRef {
    int form;
    int index;
  };
  // Numbers the form's menu items in menu order, afresh after items were added or removed.
  void indexMenus(int form);
  void describe(Json& j);
  void describeForm(Json& j, int id);
  void describeMenu(Json& j, int form, const std::vector<std::unique_ptr<MenuItem>>& items);
  void describeControl(Json& j, const Control& c);
  void formState(Json& j, const Form& f);
  void controlState(Json& j, const Control& c);
  void menuState(Json& j, const MenuItem& m);
  void sendPicture(const Control& c, bool force);
  // Runs an action behind the page's barrier; an accepted one is followed by afterAction.
  void run(const std::function<Refusal()>& action);

  Application& app_;
  std::vector<Form*> forms_;
  std::unordered_map<const Form*, int> formIds_;
  std::unordered_map<const Control*, ControlRef> controlIds_;
  std::unordered_map<const MenuItem*, ControlRef> menuIds_;
  std::vector<std::vector<MenuItem*>> menus_;  // per form, in menu order
  std::vector<const Form*> dirtyForms_;
  std::vector<const Control*> dirtyControls_;
  std::vector<const MenuItem*> dirtyMenus_;
  std::vector<int> menuTrees_;  // forms whose menus were rebuilt since the last flush
  std::unordered_set<const void*> dirty_;
  std::unordered_map<const Control*, const void*> shownPictures_;
  Json json_;
  static HtmlView* current_;
};

}  // namespace ui::web
