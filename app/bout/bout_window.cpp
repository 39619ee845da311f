/*
 * Shows the applied rounds as a table and a chart, and passes the table on as text to the
 * clipboard or a CSV file. showRounds replaces the contents of both views from the same list, so
 * they cover the same rounds. Copy and export read the columns and rows back from the table rather
 * than from the rounds, so they give what was last shown. The session is held by reference and
 * must outlive the window.
 */
#include "app/bout/bout_window.h"

#include <string>

#include "app/bout/bout_table.h"
#include "app/common/field_help.h"
#include "app/common/save_name.h"
#include "engine/files/atomic_write.h"

namespace {

constexpr const char* kCsvFilter = "CSV (*.csv)|*.csv|All Files (*.*)|*.*";
constexpr const char* kCsvExtension = ".csv";

}  // namespace

namespace {

// What each field means to a player (What's This and screen readers).
constexpr FieldHelp kFieldHelp[] = {
    // Bout.
    {"tblrounds", "Applied rounds",
     "One row per applied round: endurance before and after in percent, the damage each fighter "
     "took, the stun ratios, the round's points and decision, the running score and any "
     "stoppage notice."},
    {"chtbout", "Bout chart",
     "Each fighter's endurance after every round (solid lines, percent) and the damage taken so "
     "far (dashed), Fighter A and Fighter B in their colours."},
    {"btncopy", "Copy",
     "Puts the table on the clipboard as tab-separated text, for a spreadsheet or a forum post."},
    {"btnexport", "Export CSV", "Saves the table as a CSV file."},
};

}  // namespace

BoutWindow::BoutWindow(ui::Application& app, Session& session)
    : ui::Form(app, "frmbout"),
      rounds(this, "tblrounds", {8, 8, 824, 268}, boutColumns()),
      chart(this, "chtbout", {8, 284, 824, 300}),
      copy(this, "btncopy", {656, 592, 80, 25}, "&Copy"),
      exportCsv(this, "btnexport", {744, 592, 88, 25}, "&Export CSV"),
      session_(session) {
  setCaption("Bout");
  // The buttons end at 592 + 25 = 617, inside the height of 625, and the export button's right
  // edge, 744 + 88 = 832, lines up with the table's, 8 + 824.
  clientWidth = 840;
  clientHeight = 625;
  left = 120;
  top = 90;
  color = ui::kWhite;
  stayOnTop = true;
  // Translucent with the other tool windows under File > Transparency.
  setAlphaBlendValue(120);
  chart.xTitle = "Round";
  chart.yTitle = "Endurance % and damage";
  rounds.tabOrder = 0;
  copy.tabOrder = 1;
  exportCsv.tabOrder = 2;
  copy.onClick = [this] { onCopy(); };
  exportCsv.onClick = [this] { onExport(); };
  // An empty list gives the table no rows but still gives the chart its four named series, each
  // without values.
  showRounds({});
  applyFieldHelp(*this, kFieldHelp);
}

void BoutWindow::showRounds(const std::vector<AppliedRound>& applied) {
  rounds.setRows(boutRows(applied));
  chart.setSeries(boutSeries(applied));
}

void BoutWindow::onCopy() {
  app().platform().copyText(tabSeparated(rounds.columns(), rounds.rows()));
}

void BoutWindow::onExport() {
  std::string name;
  if (!chooseSaveName(app().platform(), session_.lastFolder, "Export CSV", kCsvFilter,
                      kCsvExtension, name))
    return;
  // A failed write is only reported; the table and chart stay as they are, so the export can be
  // tried again.
  const FileError error = writeFileAtomic(name, commaSeparated(rounds.columns(), rounds.rows()));
  if (error) app().showMessage(error.message);
}
