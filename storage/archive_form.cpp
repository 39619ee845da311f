/*
 * Keeps the entries vector and the list box in step, so that a row number can be used directly as
 * an index into the entries. OpenArchive replaces both, AddEntry extends both, and the Load button
 * hands the selected row's fighter to the main form. AddEntry needs an open archive, because it
 * writes to the file name OpenArchive stored.
 */
#include "storage/archive_form.h"

#include "app/main_form.h"
#include "storage/atomic_write.h"

Tfrmarchive::Tfrmarchive(Program& p)
    : ui::Form(p.app, "frmarchive"),
      prog(p),
      Label1(this, "Label1", {8, 8, 37, 13}, "Archive"),
      ListBox1(this, "ListBox1", {8, 24, 185, 129}),
      Label2(this, "Label2", {8, 160, 47, 13}, "Load into:"),
      RadioButton1(this, "RadioButton1", {8, 178, 81, 17}, "Fighter A"),
      RadioButton2(this, "RadioButton2", {8, 198, 81, 17}, "Fighter B"),
      btnload(this, "btnload", {118, 190, 75, 25}, "&Load") {
  setCaption("Archive");
  color = ui::clWhite;
  clientWidth = 202;
  clientHeight = 236;
  borderStyle = ui::BorderStyle::Single;
  borderIcons = {true, true, false};
  stayOnTop = true;
  ListBox1.tabOrder = 0;
  RadioButton1.tabOrder = 1;
  RadioButton2.tabOrder = 2;
  btnload.tabOrder = 3;
  RadioButton2.setChecked(true);
  btnload.setEnabled(false);
  btnload.onClick = [this] { btnloadClick(); };
}

void Tfrmarchive::btnloadClick() {
  const int i = ListBox1.itemIndex();
  if (i < 0 || i >= static_cast<int>(entries_.size())) return;
  prog.frmmain->FillFighter(RadioButton1.checked() ? 1 : 2, entries_[i].fighter);
}

void Tfrmarchive::CloseArchive() {
  open_ = false;
  fileName_.clear();
  entries_.clear();
  ListBox1.clear();
}

void Tfrmarchive::OpenArchive(const std::string& name, std::vector<TArchiveEntry> entries) {
  open_ = true;
  fileName_ = name;
  entries_ = std::move(entries);
  std::vector<std::string> names;
  // Read from entries_, since the parameter has just been moved from.
  for (const TArchiveEntry& e : entries_) names.push_back(ArchiveNameToText(e.name));
  ListBox1.setItems(std::move(names));
}

std::string Tfrmarchive::AddEntry(TArchiveEntry entry) {
  // The name is taken before the next line moves the entry away; swapped, this would read a
  // moved-from string.
  ListBox1.addItem(ArchiveNameToText(entry.name));
  entries_.push_back(std::move(entry));
  return WriteFileAtomic(fileName_, EncodeArchive(entries_));
}
