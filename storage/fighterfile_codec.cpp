/*
 * Turns the bytes of a fighter file into a TFighter, and a TFighter into the texts and list
 * positions the form shows. The length of the file alone chooses the layout; the old one is read
 * here at fixed offsets. A stat with no whole number to show throws while the fill is being built,
 * so the caller receives a complete fill or none.
 */
#include "storage/fighterfile_codec.h"

#include <cmath>
#include <cstring>

#include "model/numbers.h"

namespace {

// Reads little-endian on any host: going from p[7] down leaves p[0] in the lowest byte. Six zero
// bytes followed by F0 3F give 3FF0000000000000, which is 1.0.
double DoubleAt(const unsigned char* p) {
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// A position outside the list leaves it without a selection.
int ListPosition(std::int64_t position, std::size_t count) {
  return position >= 0 && position < static_cast<std::int64_t>(count) ? static_cast<int>(position)
                                                                      : -1;
}

}  // namespace

FighterFileForm FighterFileFormOfSize(std::uint64_t size) {
  if (size == kFighterRecordSize) return FighterFileForm::Current;
  if (size == kOldFighterRecordSize) return FighterFileForm::Old;
  return FighterFileForm::Other;
}

std::string NotAFighterFileMessage(const std::string& path, std::uint64_t size) {
  return "\"" + path + "\" is not a fighter file: it holds " + std::to_string(size) +
         " bytes, a fighter file 72.";
}

// Needs 46 readable bytes, five doubles and then six single bytes, and does not test for them.
TFighter DecodeOldFighter(const unsigned char* p) {
  TFighter f;
  f.STR = DoubleAt(p + 0);
  f.KP = DoubleAt(p + 8);
  f.SPD = DoubleAt(p + 16);
  f.AGL = DoubleAt(p + 24);
  f.CHN = DoubleAt(p + 32);
  // The signed cast matters for negative values: byte FD must become -3, not 253.
  f.CON = static_cast<int8_t>(p[40]);
  f.HGT = static_cast<int8_t>(p[41]);
  f.cut = static_cast<int8_t>(p[42]);
  f.build = static_cast<int8_t>(p[43]);
  f.rating = static_cast<int8_t>(p[44]);
  f.status = static_cast<int8_t>(p[45]);
  return f;
}

std::optional<TFighter> DecodeFighterFile(const unsigned char* bytes, std::size_t size) {
  switch (FighterFileFormOfSize(size)) {
    case FighterFileForm::Current:
      return DecodeFighter(bytes);
    case FighterFileForm::Old:
      return DecodeOldFighter(bytes);
    case FighterFileForm::Other:
      break;
  }
  return std::nullopt;
}

std::string FighterStatText(double v) {
  // 2^63: beyond it (and for NaN) there is no whole number to show.
  if (!(std::fabs(v) < 9223372036854775808.0)) throw FloatError::invalidOperation();
  return IntToStr(Round(v));
}

FighterFill MakeFighterFill(const TFighter& f) {
  FighterFill fill;
  fill.STR = FighterStatText(f.STR);
  fill.KP = FighterStatText(f.KP);
  fill.SPD = FighterStatText(f.SPD);
  fill.AGL = FighterStatText(f.AGL);
  fill.CHN = FighterStatText(f.CHN);
  fill.CON = FighterStatText(f.CON);
  fill.HGT = FighterStatText(f.HGT);
  // Shifted in 64 bits: a damaged file may hold any 32-bit cut or build.
  fill.cutIndex = ListPosition(std::int64_t{f.cut} - 1, kCutNames.size());
  // Cut counts from 1 and build from -3, so cut 1 and build -3 both select position 0.
  fill.buildIndex = ListPosition(std::int64_t{f.build} + 3, kBuildNames.size());
  fill.rating = IntToStr(f.rating);
  fill.status = IntToStr(f.status);
  return fill;
}
