/*
 * Holds the list texts for the record enums and converts a fighter to and from its fixed 72-byte
 * form. Encoding and decoding share little-endian helpers and must agree on field order and
 * offsets, since the bytes carry no tags or version to reveal a mismatch.
 */
#include "engine/bout/records.h"

#include "base/bit_cast.h"

// Order must follow the Style enum, because styleName uses the enum value as index.
const std::array<const char*, 9> kStyleNames = {
    "straight", "ring", "ropes", "counter", "clinch", "feint", "inside", "outside", "allout"};
const std::array<const char*, 4> kTargetNames = {"opportunity", "head", "body", "cuts"};
const std::array<const char*, 3> kCutNames = {"low", "normal", "high"};
const std::array<const char*, 7> kBuildNames = {
    "very light", "light", "a little light", "normal", "a little heavy", "heavy", "very heavy"};

std::string styleName(Style style) {
  const auto i = static_cast<int32_t>(style);
  // The negative test comes first, so the cast to an unsigned index never sees a value below zero.
  if (i < 0 || static_cast<std::size_t>(i) >= kStyleNames.size()) return "error";
  return kStyleNames[static_cast<std::size_t>(i)];
}

std::string targetShort(Target target) {
  switch (target) {
    case Target::Opportunity:
      return "";
    case Target::Head:
      return "H";
    case Target::Body:
      return "B";
    case Target::Cuts:
      return "C";
    default:
      return "X";
  }
}

void makeTactics(Tactics& t, Style style, Target target, double agg, double pow, double def,
                 double rest) {
  t.aggression = agg;
  t.power = pow;
  t.defense = def;
  t.rest = rest;
  t.style = style;
  t.target = target;
}

namespace {

// The record is little-endian whatever the host's byte order.
void putLE(unsigned char* out, uint64_t v, int width) {
  for (int i = 0; i < width; ++i) out[i] = static_cast<unsigned char>(v >> (8 * i));
}

uint64_t getLE(const unsigned char* in, int width) {
  uint64_t v = 0;
  // Each byte is widened before the shift, since shifting a plain int by 32 or more is undefined.
  for (int i = 0; i < width; ++i) v |= static_cast<uint64_t>(in[i]) << (8 * i);
  return v;
}

// The bit pattern is stored, not a decimal form, so a stat survives the round trip exactly.
void putDouble(unsigned char* out, double v) { putLE(out, pug::bitCast<uint64_t>(v), 8); }
double getDouble(const unsigned char* in) { return pug::bitCast<double>(getLE(in, 8)); }

void putInt32(unsigned char* out, int32_t v) { putLE(out, static_cast<uint32_t>(v), 4); }
int32_t getInt32(const unsigned char* in) {
  return static_cast<int32_t>(static_cast<uint32_t>(getLE(in, 4)));
}

}  // namespace

// Seven doubles fill bytes 0 to 55, two 32-bit integers follow at 56 and 60, then rating and
// status take one byte each at 64 and 65.
std::array<unsigned char, kFighterRecordSize> encodeFighter(const Fighter& f) {
  std::array<unsigned char, kFighterRecordSize> b{};  // padding stays zero
  const double stats[] = {f.strength, f.speed,        f.chin,  f.knockoutPower,
                          f.agility,  f.conditioning, f.height};
  for (int i = 0; i < 7; ++i) putDouble(&b[std::size_t{8} * static_cast<std::size_t>(i)], stats[i]);
  putInt32(&b[56], f.cut);
  putInt32(&b[60], f.build);
  b[64] = static_cast<unsigned char>(f.rating);
  b[65] = static_cast<unsigned char>(f.status);
  return b;
}

Fighter decodeFighter(const unsigned char* bytes) {
  Fighter f;
  // Pointers in the same order as the stats array in encodeFighter; changing one list alone would
  // swap stats silently.
  double* stats[] = {&f.strength, &f.speed,        &f.chin,  &f.knockoutPower,
                     &f.agility,  &f.conditioning, &f.height};
  for (int i = 0; i < 7; ++i) *stats[i] = getDouble(bytes + std::ptrdiff_t{8} * i);
  f.cut = getInt32(bytes + 56);
  f.build = getInt32(bytes + 60);
  // The cast restores the sign: a stored byte of 255 reads back as -1.
  f.rating = static_cast<int8_t>(bytes[64]);
  f.status = static_cast<int8_t>(bytes[65]);
  return f;
}
