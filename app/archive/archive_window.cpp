/*
 * Lists the names of the open archive's fighters and passes the chosen one to a side of the main
 * window. The list holds names only: onLoad uses the selected position as an index into the
 * archive's entries. Code that changes the archive must therefore update the list afterwards, in
 * the same order, or Load would pick a different fighter.
 */
#include "app/archive/archive_window.h"

#include "app/common/field_help.h"

namespace {

// What each field means to a player (What's This and screen readers).
constexpr FieldHelp kFieldHelp[] = {
    // Archive.
    {"ListBox1", "Fighters in the archive",
     "The fighters of the open archive; choose one and Load puts it into the side below."},
    {"RadioButton1", "Load into Fighter A", "Load puts the chosen fighter into Fighter A."},
    {"RadioButton2", "Load into Fighter B", "Load puts the chosen fighter into Fighter B."},
    {"btnload", "Load", "Puts the chosen fighter into the side chosen above."},
};

}  // namespace

ArchiveWindow::ArchiveWindow(ui::Application& app, const FighterArchive& archive,
                             FighterSides& sides)
    : ui::Form(app, "frmarchive"),
      archiveLabel(this, "Label1", {8, 8, 37, 13}, "Archive"),
      names(this, "ListBox1", {8, 24, 185, 129}),
      loadIntoLabel(this, "Label2", {8, 160, 47, 13}, "Load into:"),
      intoA(this, "RadioButton1", {8, 178, 81, 17}, "Fighter A"),
      intoB(this, "RadioButton2", {8, 198, 81, 17}, "Fighter B"),
      load(this, "btnload", {118, 190, 75, 25}, "&Load"),
      archive_(archive),
      sides_(sides) {
  setCaption("Archive");
  color = ui::kWhite;
  clientWidth = 202;
  clientHeight = 236;
  borderStyle = ui::BorderStyle::Single;
  borderIcons = {true, true, false};
  stayOnTop = true;
  names.tabOrder = 0;
  intoA.tabOrder = 1;
  intoB.tabOrder = 2;
  load.tabOrder = 3;
  intoB.setChecked(true);
  load.setEnabled(false);
  load.onClick = [this] { onLoad(); };
  applyFieldHelp(*this, kFieldHelp);
}

void ArchiveWindow::showEntries() {
  std::vector<std::string> items;
  for (const ArchiveEntry& e : archive_.entries()) items.push_back(archiveNameToText(e.name));
  names.setItems(std::move(items));
}

void ArchiveWindow::showAddedEntry() {
  // The archive must already hold the new entry, since its name is taken from the end. A second
  // call for the same entry would list it twice.
  if (!archive_.entries().empty()) names.addItem(archiveNameToText(archive_.entries().back().name));
}

void ArchiveWindow::onLoad() {
  const int i = names.itemIndex();
  // No selection, as a negative index, does nothing, and neither does a position past the entries;
  // with a closed archive the size is 0, so every position is refused.
  if (i < 0 || i >= static_cast<int>(archive_.entries().size())) return;
  sides_.putFighter(intoA.checked() ? 1 : 2,
                    archive_.entries()[static_cast<std::size_t>(i)].fighter);
}
