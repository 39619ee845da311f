// File > Save/Load Fighter A/B, the fighter fill and the command-line fighter load.
#include <string>
#include <vector>

#include "app/main_form.h"
#include "model/numbers.h"
#include "storage/atomic_write.h"
#include "storage/fighterfile_codec.h"

namespace {

std::string SideLetter(int side) { return side == 1 ? "A" : "B"; }

void SaveFighter(Tfrmmain& form, int side) {
  Program& prog = form.prog;
  ui::FileDialogOptions options;
  options.title = "Save Fighter " + SideLetter(side);
  options.filter = kFighterFilter;
  options.initialFolder = prog.LastFolder;
  options.overwritePrompt = true;
  options.createPrompt = true;
  options.hideReadOnly = true;
  std::string chosen;
  if (!prog.platform.saveDialog(options, chosen)) return;
  const std::string name = ChangeExtension(chosen, kFighterExtension);
  prog.LastFolder = FolderOf(name);
  // Every field is read before the file is touched: a bad field leaves the file as it was.
  const TFighter f = side == 1 ? form.ReadFighterA() : form.ReadFighterB();
  const auto bytes = EncodeFighter(f);
  const std::string error = WriteFileAtomic(
      name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!error.empty()) prog.app.showMessage(error);
}

void LoadFighter(Tfrmmain& form, int side) {
  Program& prog = form.prog;
  ui::FileDialogOptions options;
  options.title = "Open Fighter " + SideLetter(side);
  options.filter = kFighterFilter;
  options.initialFolder = prog.LastFolder;
  options.fileMustExist = true;
  options.pathMustExist = true;
  options.hideReadOnly = true;
  std::string name;
  if (!prog.platform.openDialog(options, name)) return;
  prog.LastFolder = FolderOf(name);

  std::uint64_t size = 0;
  if (std::string error = FileSize(name, size); !error.empty()) {
    prog.app.showMessage(error);
    return;
  }
  const FighterFileForm kind = FighterFileFormOfSize(size);
  if (kind == FighterFileForm::Other) {
    prog.app.showMessage(NotAFighterFileMessage(name, size));
    return;
  }
  if (kind == FighterFileForm::Old) prog.app.showMessage(kOldFighterNotice);

  std::vector<unsigned char> bytes;
  if (std::string error = ReadFileExactly(name, size, bytes); !error.empty()) {
    prog.app.showMessage(error);
    return;
  }
  // The size was checked above, so the bytes hold one of the two forms.
  const TFighter f = *DecodeFighterFile(bytes.data(), bytes.size());
  form.FillFighter(side, f);
  if (kind == FighterFileForm::Old) {
    // The upgrade comes after the fill: a fighter that cannot be shown is never rewritten.
    const auto now = EncodeFighter(f);
    const std::string error = WriteFileAtomic(
        name, std::string_view(reinterpret_cast<const char*>(now.data()), now.size()));
    if (!error.empty()) prog.app.showMessage(error);
  }
}

}  // namespace

void Tfrmmain::Save1Click() { SaveFighter(*this, 1); }
void Tfrmmain::Load1Click() { LoadFighter(*this, 1); }
void Tfrmmain::Save2Click() { SaveFighter(*this, 2); }
void Tfrmmain::Load2Click() { LoadFighter(*this, 2); }

void Tfrmmain::FillFighter(int sideNo, const TFighter& f) {
  // All texts are made first: a stat that cannot be shown changes no field.
  const FighterFill fill = MakeFighterFill(f);
  FighterControls& s = side(sideNo);
  s.txtstr.setText(fill.STR);
  s.txtkp.setText(fill.KP);
  s.txtspd.setText(fill.SPD);
  s.txtagl.setText(fill.AGL);
  s.txtchn.setText(fill.CHN);
  s.txtcon.setText(fill.CON);
  s.txthgt.setText(fill.HGT);
  s.cmbcut.setItemIndex(fill.cutIndex);
  s.cmbbuild.setItemIndex(fill.buildIndex);
  s.txtrating.setText(fill.rating);
  s.txtstatus.setText(fill.status);
  // Selections raise no change event, so the results are brought up to date here.
  CalculateRound();
}

void Tfrmmain::LoadCommandLineFighter() {
  const std::vector<std::string>& args = prog.args;
  if (args.empty()) return;
  const int sideNo = args.size() >= 2 && StrToInt(args[1]) == 1 ? 1 : 2;
  // One record from the file's start: no size test and no upgrade, and it is never written.
  std::vector<unsigned char> bytes;
  if (std::string error = ReadFileExactly(args[0], kFighterRecordSize, bytes); !error.empty()) {
    prog.app.showMessage(error);
    return;
  }
  FillFighter(sideNo, DecodeFighter(bytes.data()));
}
