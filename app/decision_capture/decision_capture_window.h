#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/bout/applied_round.h"
#include "ui/form.h"

// The bout's scorecard: the log of applied rounds and the running totals. The hints of the
// five total fields show, out of sight, what the round computed last would add to them.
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

  // The log: one line per applied round.
  void addLogLine(const std::string& line) { log.addLine(line); }
  void deleteLogLine(int index) { log.deleteLine(index); }
  void clearLog() { log.clear(); }
  // The running totals, and the round Apply takes next.
  void showTotals(const BoutTotals& totals);
  void showRoundNumber(int round);
  // What the round calculated last would add to each total.
  void showPending(const BoutTotals& adds);

  // Run by the Clear button.
  std::function<void()> onClear;
  // Run by the Bout button: shows the Bout window.
  std::function<void()> onShowBout;

 private:
  // The five total fields, score first, and a total's texts in the same order.
  std::array<ui::Edit*, 5> totalFields();
  static std::array<std::string, 5> totalTexts(const BoutTotals& totals);
};
