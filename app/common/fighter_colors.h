#pragma once
#include "ui/controls.h"

// Fighter A's and Fighter B's colours: the red and blue corners that the main window's
// built-in background marks their cards and result columns with.
inline constexpr ui::Color kFighterAColor = 0xE5484D;
inline constexpr ui::Color kFighterBColor = 0x3E8ED0;
