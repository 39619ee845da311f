#pragma once
#include <functional>

#include "ui/form.h"

namespace ui {

// Runs a user action that arrives through a Qt signal or event: a call of a user-input
// function (ui/user_input.h) or of the application's guard, which report every error. This is
// only the barrier that keeps exceptions out of Qt's signal and event frames (one escapes when
// the message box itself fails). Ends the event loop once the program ends.
void runUserAction(Application& app, const std::function<void()>& action) noexcept;

}  // namespace ui
