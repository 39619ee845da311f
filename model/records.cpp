/*
 * Holds the names shown for styles, targets, cuts and builds, and converts a fighter to and from
 * its fixed 72-byte record. EncodeFighter and DecodeFighter go through the same small put and get
 * helpers at the same offsets, so a change to one needs the same change in the other.
 */
#include "model/records.h"

#include <bit>

// The order must follow TFightStyle, because StyleName uses the value as the index.
const std::array<const char*, 9> kStyleNames = {
    "straight", "ring", "ropes", "counter", "clinch", "feint", "inside", "outside", "allout"};
const std::array<const char*, 4> kTargetNames = {"opportunity", "head", "body", "cuts"};
const std::array<const char*, 3> kCutNames = {"low", "normal", "high"};
// Index 3, "normal", stands for build 0.
const std::array<const char*, 7> kBuildNames = {
    "very light", "light", "a little light", "normal", "a little heavy", "heavy", "very heavy"};

std::string StyleName(int32_t style) {
  if (style < 0 || static_cast<std::size_t>(style) >= kStyleNames.size()) return "error";
  return kStyleNames[static_cast<std::size_t>(style)];
}

std::string TargetShort(int32_t target) {
  switch (target) {
    case tgOpportunity:
      return "";
    case tgHead:
      return "H";
    case tgBody:
      return "B";
    case tgCuts:
      return "C";
    default:
      return "X";
  }
}

// REST is taken from the caller and not worked out here; RestOf gives the matching value.
void MakeTactics(TTactics& t, int32_t style, int32_t target, double agg, double pow, double def,
                 double rest) {
  t.AGG = agg;
  t.POW = pow;
  t.DEF = def;
  t.REST = rest;
  t.style = style;
  t.target = target;
}

namespace {

// The record is little-endian whatever the host's byte order.
void PutLE(unsigned char* out, uint64_t v, int width) {
  // Lowest byte first: 0x0102 in two bytes is written as 02 01.
  for (int i = 0; i < width; ++i) out[i] = static_cast<unsigned char>(v >> (8 * i));
}

uint64_t GetLE(const unsigned char* in, int width) {
  uint64_t v = 0;
  // The byte is widened before the shift, since a plain int could not be shifted by up to 56 bits.
  for (int i = 0; i < width; ++i) v |= static_cast<uint64_t>(in[i]) << (8 * i);
  return v;
}

// The bits are copied unchanged, so even a NaN comes back with the same bytes.
void PutDouble(unsigned char* out, double v) { PutLE(out, std::bit_cast<uint64_t>(v), 8); }
double GetDouble(const unsigned char* in) { return std::bit_cast<double>(GetLE(in, 8)); }

void PutInt32(unsigned char* out, int32_t v) { PutLE(out, static_cast<uint32_t>(v), 4); }
int32_t GetInt32(const unsigned char* in) {
  return static_cast<int32_t>(static_cast<uint32_t>(GetLE(in, 4)));
}

}  // namespace

std::array<unsigned char, kFighterRecordSize> EncodeFighter(const TFighter& f) {
  std::array<unsigned char, kFighterRecordSize> b{};  // padding stays zero
  // Seven doubles fill bytes 0 to 55; their order is part of the format and must match the list in
  // DecodeFighter.
  const double stats[] = {f.STR, f.SPD, f.CHN, f.KP, f.AGL, f.CON, f.HGT};
  for (int i = 0; i < 7; ++i) PutDouble(&b[static_cast<std::size_t>(8 * i)], stats[i]);
  PutInt32(&b[56], f.cut);
  PutInt32(&b[60], f.build);
  b[64] = static_cast<unsigned char>(f.rating);
  b[65] = static_cast<unsigned char>(f.status);
  return b;
}

// The caller must supply a full record. Stats, cut and build are taken as they come, without a
// range check, and the padding from byte 66 on is ignored.
TFighter DecodeFighter(const unsigned char* bytes) {
  TFighter f;
  double* stats[] = {&f.STR, &f.SPD, &f.CHN, &f.KP, &f.AGL, &f.CON, &f.HGT};
  for (int i = 0; i < 7; ++i) *stats[i] = GetDouble(bytes + 8 * i);
  f.cut = GetInt32(bytes + 56);
  f.build = GetInt32(bytes + 60);
  f.rating = static_cast<int8_t>(bytes[64]);
  f.status = static_cast<int8_t>(bytes[65]);
  return f;
}
