#pragma once
#include <vector>

#include "app/common/session.h"
#include "engine/bout/applied_round.h"
#include "ui/form.h"

// The bout at a glance: a row per applied round and a chart of both fighters' endurance and
// accumulated damage, with Copy (tab-separated, to the clipboard) and Export CSV.
class BoutWindow : public ui::Form {
 public:
  BoutWindow(ui::Application& app, Session& session);

  ui::Table rounds;
  ui::Chart chart;
  ui::Button copy;
  ui::Button exportCsv;

  // Shows these rounds, round 1 first.
  void showRounds(const std::vector<AppliedRound>& applied);

  void onCopy();
  void onExport();

 private:
  Session& session_;
};
