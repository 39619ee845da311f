// The main window's controls and the captions drawn into its built-in background picture.
#pragma once

#include <QRect>
#include <QString>
#include <vector>

#include "ui/field_caption.h"

inline constexpr int kWidth = 618;
inline constexpr int kHeight = 446;

enum class ControlKind { Edit, Result, List, Check, Button, Label };

struct Control {
  ControlKind kind;
  QRect rect;
  QString text;          // default text, shown only in the check picture
  bool centred = false;  // text centred in the rectangle (the decision label)
};

// The captions are the program's own table (app/main/main_captions.cpp).
using Caption = ui::FieldCaption;
using Place = ui::CaptionPlace;

std::vector<Control> controls();
std::vector<Caption> captions();
