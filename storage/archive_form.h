#pragma once
#include <string>
#include <vector>

#include "app/program.h"
#include "storage/archive_codec.h"
#include "ui/form.h"

// The Archive window and the open fighter archive it lists: at most one archive is open,
// its entries held here in file order, a list position being an entry's index.
class Tfrmarchive : public ui::Form {
 public:
  explicit Tfrmarchive(Program& prog);
  Program& prog;
  ui::Label Label1;
  ui::ListBox ListBox1;
  ui::Label Label2;
  ui::RadioButton RadioButton1;
  ui::RadioButton RadioButton2;
  ui::Button btnload;

  // Puts the selected entry's fighter into the side the radio buttons choose.
  void btnloadClick();

  bool isOpen() const { return open_; }
  const std::string& fileName() const { return fileName_; }
  const std::vector<TArchiveEntry>& entries() const { return entries_; }

  // Drops the entries and empties the list; nothing is written, every change already was.
  void CloseArchive();
  // Makes `entries` of file `name` the open archive and lists their names.
  void OpenArchive(const std::string& name, std::vector<TArchiveEntry> entries);
  // Appends an entry and rewrites the whole file; the error text of a failed rewrite, after
  // which the entry stays in memory and in the list for the next rewrite to store.
  std::string AddEntry(TArchiveEntry entry);

 private:
  bool open_ = false;
  std::string fileName_;
  std::vector<TArchiveEntry> entries_;
};
