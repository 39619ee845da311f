#pragma once
#include <vector>

#include "ui/field_caption.h"

// The captions of the main window's fields: painted into the built-in background picture by
// its generator (tools/), and drawn by the view over any other picture on request.
std::vector<ui::FieldCaption> mainWindowCaptions();
