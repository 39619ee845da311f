#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/qt/qt_view.h"

namespace ui {

class WindowPositions;

// A Qt view for every form of the application, made after the program has started.
class QtViews {
 public:
  // With `positions`, every window opens where the user last left it (see WindowPositions).
  explicit QtViews(Application& app, WindowPositions* positions = nullptr);
  QtFormView* find(const std::string& formName) const;
  const std::vector<std::unique_ptr<QtFormView>>& views() const { return views_; }

 private:
  std::vector<std::unique_ptr<QtFormView>> views_;
};

// Opens what a comma-separated list names, as the user would: a form name shows that form, a
// menu item name runs that item's command, FORM.CONTROL clicks a button or check box and
// FORM.CONTROL=TEXT types TEXT into an edit. Returns the names that are none of these.
std::vector<std::string> openNamed(Application& app, const std::string& names);

// Saves every visible window as FOLDER/FORM.png (client area and menu bar, no frame). Returns
// an error text, empty on success.
std::string grabVisible(const QtViews& views, const std::string& folder);

}  // namespace ui
