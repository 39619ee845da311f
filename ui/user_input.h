#pragma once
// Where user input enters: the windows (the desktop's and the page's) and the script driver
// call these functions, never the controls' user* members, so that they apply the same rules.
#include <stdexcept>
#include <string>

namespace ui {

class Control;
class Form;
class MenuItem;

// Who acts. The rules are the same for both, with two differences, stated here only:
// - Script: a menu item the layout hides runs too (scripts test the archive commands that way);
//   an unexpected error (anything but ConvertError and FloatError) ends the script: the guard
//   throws it on as a ScriptFault, whose text the driver reports as a script error.
// - Window: a hidden menu item, or one under a hidden menu, is out of reach; an unexpected
//   error is shown in the message box like the program's own errors, and the program goes on.
enum class InputSource { Window, Script };

// An unexpected error inside a script's action; what() is the error's text.
class ScriptFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why an action was refused. A refused action changes nothing and runs no handler.
enum class Refusal {
  None,       // accepted: the action ran inside the application's guard
  WrongKind,  // the control takes no such input (typing into a button, choosing in an edit)
  Disabled,   // the control, the menu item or a menu above it is disabled
  Hidden,     // the control, the menu item or a menu above it is hidden
  ReadOnly,   // an edit the program writes
  NoSuchItem,
  Separator,
  Submenu,   // a menu without a command of its own: it only opens its items
  NoDrops,   // the form is hidden or takes no dropped files
  Outside,   // the point lies outside the form's client area
  NoCloser,  // the window has no close button
};

// How a typed text reaches the control layer.
enum class Typing {
  // The whole text typed over, as the driver's `type` does: cut to the edit's typed length.
  Replace,
  // The edit's text after a change in place: the view's own edit has limited the typed part
  // already, and a longer text the program set stays whole.
  InPlace,
};

// Each runs the user's action inside the application's guard when the rules allow it. A control
// of the wrong kind is refused first, except in chooseItem, where a disabled or hidden control is
// (the driver's error texts follow that order).
Refusal typeText(Control& c, const std::string& text, InputSource source,
                 Typing typing = Typing::Replace);
Refusal chooseItem(Control& c, int index, InputSource source);
// A button, check box (toggles) or radio button.
Refusal clickControl(Control& c, InputSource source);
// Return or Enter: on a button (`focused`) it clicks that button, anywhere else the form's
// default button. WrongKind when neither exists.
Refusal pressReturn(Form& form, Control* focused, InputSource source);
Refusal chooseMenuItem(MenuItem& item, InputSource source);
// Whether the form takes a dropped file now: it is shown and has a handler for drops.
bool takesDrops(const Form& form);
// A file dropped at (x, y) in client coordinates.
Refusal dropFile(Form& form, const std::string& path, int x, int y, InputSource source);
Refusal closeForm(Form& form, InputSource source);

}  // namespace ui
