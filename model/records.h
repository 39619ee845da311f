#pragma once
#include <array>
#include <cstdint>
#include <string>

// A fighter's profile. Also the fighter-file record and the archive-entry payload:
// its 72-byte form is produced by EncodeFighter, never by copying the struct.
struct TFighter {
  double STR = 0, SPD = 0, CHN = 0, KP = 0, AGL = 0, CON = 0, HGT = 0;
  int32_t cut = 0;    // 1 low, 2 normal, 3 high (list index + 1)
  int32_t build = 0;  // -3 very light .. +3 very heavy (list index - 3)
  int8_t rating = 0;
  int8_t status = 0;
  bool operator==(const TFighter&) const = default;
};

// One fighter's tactics for a round; memory only.
struct TTactics {
  double AGG = 0, POW = 0, DEF = 0;
  double REST = 0;  // 20 - AGG - POW - DEF, negative when they add up to more than 20
  int32_t style = 0;
  int32_t target = 0;
  bool operator==(const TTactics&) const = default;
};

enum TFightStyle : int32_t {
  fsStraight = 0,
  fsRing,
  fsRopes,
  fsCounter,
  fsClinch,
  fsFeint,
  fsInside,
  fsOutside,
  fsAllout
};
enum TTarget : int32_t { tgOpportunity = 0, tgHead, tgBody, tgCuts };
enum class TRules { Standard, Professional, Amateur, BareKnuckles, EKO };
enum TNumberText { ntNumber = 0, ntEmpty, ntLoneSign, ntInvalid };

// "straight" .. "allout"; "error" for any other value.
std::string StyleName(int32_t style);
// The advisor's short form of a target: "", "H", "B", "C"; "X" for any other value.
std::string TargetShort(int32_t target);

// The list items of the main window, in index order.
extern const std::array<const char*, 9> kStyleNames;
extern const std::array<const char*, 4> kTargetNames;
extern const std::array<const char*, 3> kCutNames;
extern const std::array<const char*, 7> kBuildNames;

constexpr std::size_t kFighterRecordSize = 72;
std::array<unsigned char, kFighterRecordSize> EncodeFighter(const TFighter& f);
TFighter DecodeFighter(const unsigned char* bytes);  // reads 72 bytes

// REST of three whole-number tactics.
inline double RestOf(double agg, double pow, double def) { return 20 - agg - pow - def; }
// MakeTactics: stores the six values as given.
void MakeTactics(TTactics& t, int32_t style, int32_t target, double agg, double pow, double def,
                 double rest);
