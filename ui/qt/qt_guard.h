#pragma once
#include <functional>

#include "ui/form.h"

namespace ui {

// Runs a user action that arrives through a Qt signal or event. The application's guard shows
// ConvertError and FloatError; anything else is reported here, because no exception may
// unwind through Qt's signal and event frames. Ends the event loop once the program ends.
void runUserAction(Application& app, const std::function<void()>& action) noexcept;

}  // namespace ui
