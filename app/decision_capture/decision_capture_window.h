#pragma once
#include <functional>

#include "ui/form.h"

// The bout's scorecard: the log of applied rounds and the running totals. The hints of the
// five total fields hold, out of sight, what the round computed last would add to them.
class DecisionCaptureWindow : public ui::Form {
 public:
  explicit DecisionCaptureWindow(ui::Application& app);

  ui::Memo log;
  ui::Label scoreLabel;
  ui::Edit score;
  ui::Label wonLabel;
  ui::Edit won;
  ui::Label lostLabel;
  ui::Edit lost;
  ui::Label roundLabel;
  ui::Edit round;
  ui::Label hisKnockdownsLabel;
  ui::Edit hisKnockdowns;
  ui::Label myKnockdownsLabel;
  ui::Edit myKnockdowns;
  ui::Button clear;
  ui::Button bout;

  // Run by the Clear button.
  std::function<void()> onClear;
  // Run by the Bout button: shows the Bout window.
  std::function<void()> onShowBout;
};
