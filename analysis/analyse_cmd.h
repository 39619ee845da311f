#pragma once

struct FighterControls;
namespace ui {
class Application;
}

// Analyse Fighter A/B: reads the side's fighter as the record readers do (no range step) and
// the AP loss the last recalculation showed, then shows the analysis in the message box.
// A field that is no whole number, or a stun rating without a value, throws to the guard
// where the menu command entered, which shows the message instead.
void ShowFighterAnalysis(ui::Application& app, FighterControls& side);
