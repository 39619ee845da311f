// File > Save/Load Fighter A/B, the fighter fill and the command-line fighter load.
#include <string>
#include <vector>

#include "app/common/save_name.h"
#include "app/common/session.h"
#include "app/main/main_commands.h"
#include "app/main/main_window.h"
#include "app/main/recalculation.h"
#include "base/numbers.h"
#include "engine/files/atomic_write.h"
#include "engine/files/fighter_file.h"

namespace {

std::string sideLetter(int side) { return side == 1 ? "A" : "B"; }

}  // namespace

void saveFighter(MainContext& c, int side) {
  std::string name;
  if (!chooseSaveName(c.app.platform(), c.session.lastFolder, "Save Fighter " + sideLetter(side),
                      kFighterFilter, kFighterExtension, name))
    return;
  // Every field is read before the file is touched: a bad field leaves the file as it was.
  const Fighter f = c.window.side(side).readFighter();
  const auto bytes = encodeFighter(f);
  const FileError error = writeFileAtomic(
      name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (error) {
    c.app.showMessage(error.message);
    return;
  }
  c.session.recentFiles.add(RecentKind::Fighter, side, name);
}

void loadFighter(MainContext& c, int side) {
  std::string name;
  if (!chooseOpenName(c.app.platform(), c.session.lastFolder, "Open Fighter " + sideLetter(side),
                      kFighterFilter, name))
    return;
  loadFighterFile(c, side, name);
}

void loadFighterFile(MainContext& c, int side, const std::string& name) {
  std::uint64_t size = 0;
  if (const FileError error = fileSize(name, size)) {
    c.app.showMessage(error.message);
    return;
  }
  const FighterFileForm kind = fighterFileFormOfSize(size);
  if (kind == FighterFileForm::Other) {
    c.app.showMessage(notAFighterFileMessage(name, size));
    return;
  }
  if (kind == FighterFileForm::Old) c.app.showMessage(kOldFighterNotice);

  std::vector<unsigned char> bytes;
  if (const FileError error = readFileExactly(name, size, bytes)) {
    c.app.showMessage(error.message);
    return;
  }
  // The size was checked above, so the bytes hold one of the two forms.
  const Fighter f = *decodeFighterFile(bytes.data(), bytes.size());
  fillFighter(c, side, f);
  c.session.recentFiles.add(RecentKind::Fighter, side, name);
  if (kind == FighterFileForm::Old) {
    // The upgrade comes after the fill: a fighter that cannot be shown is never rewritten.
    const auto now = encodeFighter(f);
    const FileError error = writeFileAtomic(
        name, std::string_view(reinterpret_cast<const char*>(now.data()), now.size()));
    if (error) c.app.showMessage(error.message);
  }
}

void fillFighter(MainContext& c, int side, const Fighter& f) {
  // All texts are made first: a stat that cannot be shown changes no field.
  const FighterFill fill = makeFighterFill(f);
  SideControls& s = c.window.side(side);
  s.strength.setText(fill.strength);
  s.knockoutPower.setText(fill.knockoutPower);
  s.speed.setText(fill.speed);
  s.agility.setText(fill.agility);
  s.chin.setText(fill.chin);
  s.conditioning.setText(fill.conditioning);
  s.height.setText(fill.height);
  s.cut.setItemIndex(fill.cutIndex);
  s.build.setItemIndex(fill.buildIndex);
  s.rating.setText(fill.rating);
  s.status.setText(fill.status);
  // Selections raise no change event, so the results are brought up to date here.
  c.recalculation.recalculate();
}

void loadCommandLineFighter(MainContext& c, const std::vector<std::string>& args) {
  if (args.empty()) return;
  const int side = args.size() >= 2 && parseInt(args[1]) == 1 ? 1 : 2;
  // One record from the file's start: no size test and no upgrade, and it is never written.
  std::vector<unsigned char> bytes;
  if (const FileError error = readFileExactly(args[0], kFighterRecordSize, bytes)) {
    c.app.showMessage(error.message);
    return;
  }
  fillFighter(c, side, decodeFighter(bytes.data()));
  c.session.recentFiles.add(RecentKind::Fighter, side, args[0]);
}
