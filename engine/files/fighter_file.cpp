/*
 * Recognises a fighter file by its size alone, decodes its current or old record, and turns a
 * fighter into the texts and list positions that fill the input fields. The size must be settled
 * before decoding, because the decoders read fixed offsets without a length.
 */
#include "engine/files/fighter_file.h"

#include <cmath>
#include <cstring>

#include "base/numbers.h"

namespace {

// Builds the bits from the last byte down, so the file's little-endian order is read correctly on
// any host, and p needs no alignment.
double doubleAt(const unsigned char* p) {
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// A position outside the list leaves it without a selection.
int listPosition(std::int64_t position, std::size_t count) {
  return position >= 0 && position < static_cast<std::int64_t>(count) ? static_cast<int>(position)
                                                                      : -1;
}

}  // namespace

FighterFileForm fighterFileFormOfSize(std::uint64_t size) {
  if (size == kFighterRecordSize) return FighterFileForm::Current;
  if (size == kOldFighterRecordSize) return FighterFileForm::Old;
  return FighterFileForm::Other;
}

std::string notAFighterFileMessage(const std::string& path, std::uint64_t size) {
  return "\"" + path + "\" is not a fighter file: it holds " + std::to_string(size) +
         " bytes, a fighter file 72.";
}

// Reads offsets 0 to 45, so the caller must have matched the size first.
Fighter decodeOldFighter(const unsigned char* p) {
  Fighter f;
  f.strength = doubleAt(p + 0);
  f.knockoutPower = doubleAt(p + 8);
  f.speed = doubleAt(p + 16);
  f.agility = doubleAt(p + 24);
  f.chin = doubleAt(p + 32);
  // The cast makes the small fields signed: a byte of 0xFF is -1, not 255.
  f.conditioning = static_cast<int8_t>(p[40]);
  f.height = static_cast<int8_t>(p[41]);
  f.cut = static_cast<int8_t>(p[42]);
  f.build = static_cast<int8_t>(p[43]);
  f.rating = static_cast<int8_t>(p[44]);
  f.status = static_cast<int8_t>(p[45]);
  return f;
}

std::optional<Fighter> decodeFighterFile(const unsigned char* bytes, std::size_t size) {
  switch (fighterFileFormOfSize(size)) {
    case FighterFileForm::Current:
      return decodeFighter(bytes);
    case FighterFileForm::Old:
      return decodeOldFighter(bytes);
    case FighterFileForm::Other:
      break;
  }
  // Reached for any other size, without touching the bytes.
  return std::nullopt;
}

std::string fighterStatText(double v) {
  // 2^63: beyond it (and for NaN) there is no whole number to show.
  if (!(std::fabs(v) < 9223372036854775808.0)) throw FloatError::invalidOperation();
  // Halves go to the even neighbour: 12.5 shows as 12 and 13.5 as 14.
  return toText(roundHalfEven(v));
}

// A stat that has no whole number throws, so no partly filled result is returned.
FighterFill makeFighterFill(const Fighter& f) {
  FighterFill fill;
  fill.strength = fighterStatText(f.strength);
  fill.knockoutPower = fighterStatText(f.knockoutPower);
  fill.speed = fighterStatText(f.speed);
  fill.agility = fighterStatText(f.agility);
  fill.chin = fighterStatText(f.chin);
  fill.conditioning = fighterStatText(f.conditioning);
  fill.height = fighterStatText(f.height);
  // Shifted in 64 bits: a damaged file may hold any 32-bit cut or build.
  fill.cutIndex = listPosition(std::int64_t{f.cut} - 1, kCutNames.size());
  // Builds start at -3, which becomes position 0; a build of -4 gives -1, no selection.
  fill.buildIndex = listPosition(std::int64_t{f.build} + 3, kBuildNames.size());
  fill.rating = toText(f.rating);
  fill.status = toText(f.status);
  return fill;
}
