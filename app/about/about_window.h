#pragma once
#include "ui/form.h"

// About: the program's title and what it is for.
class AboutWindow : public ui::Form {
 public:
  explicit AboutWindow(ui::Application& app);
  ui::Memo text;
};
