#pragma once
#include <functional>

#include "app/archive/fighter_archive.h"
#include "ui/form.h"

// How a fighter is put into a side of the main window (1 Fighter A, 2 Fighter B), and how a
// side's fighter is read from it.
class FighterSides {
 public:
  virtual ~FighterSides() = default;
  virtual Fighter readFighter(int side) = 0;
  virtual void putFighter(int side, const Fighter& f) = 0;
};

// The Archive window: the names of the open archive's entries, a list position being an
// entry's index, and Load into the chosen side.
class ArchiveWindow : public ui::Form {
 public:
  ArchiveWindow(ui::Application& app, const FighterArchive& archive, FighterSides& sides);

  ui::Label archiveLabel;
  ui::ListBox names;
  ui::Label loadIntoLabel;
  ui::RadioButton intoA;
  ui::RadioButton intoB;
  ui::Button load;

  // Lists the archive's entries anew, or none.
  void showEntries();
  void clearEntries() { names.clear(); }
  // Appends the name of the entry added last.
  void showAddedEntry();
  // Puts the selected entry's fighter into the side the radio buttons choose.
  void onLoad();

 private:
  const FighterArchive& archive_;
  FighterSides& sides_;
};
