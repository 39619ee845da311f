#pragma once
#include <array>
#include <cstdint>
#include <string>

enum class Style : int32_t {
  Straight,
  Ring,
  Ropes,
  Counter,
  Clinch,
  Feint,
  Inside,
  Outside,
  Allout
};
enum class Target : int32_t { Opportunity, Head, Body, Cuts };
// Every style, in list order.
inline constexpr std::array<Style, 9> kAllStyles = {Style::Straight, Style::Ring,    Style::Ropes,
                                                    Style::Counter,  Style::Clinch,  Style::Feint,
                                                    Style::Inside,   Style::Outside, Style::Allout};
enum class Rules { Standard, Professional, Amateur, BareKnuckles, EKO };

// A fighter's profile. Also the fighter-file record and the archive-entry payload:
// its 72-byte form is produced by encodeFighter, never by copying the struct.
struct Fighter {
  double strength = 0, speed = 0, chin = 0, knockoutPower = 0, agility = 0, conditioning = 0,
         height = 0;
  int32_t cut = 0;    // 1 low, 2 normal, 3 high (list index + 1)
  int32_t build = 0;  // -3 very light .. +3 very heavy (list index - 3)
  int8_t rating = 0;
  int8_t status = 0;
  bool operator==(const Fighter&) const = default;
};

// One fighter's tactics for a round; memory only.
struct Tactics {
  double aggression = 0, power = 0, defense = 0;
  double rest = 0;  // 20 - AGG - POW - DEF, negative when they add up to more than 20
  Style style = Style::Straight;
  Target target = Target::Opportunity;
  bool operator==(const Tactics&) const = default;
};

// "straight" .. "allout"; "error" for any other value.
std::string styleName(Style style);
// The advisor's short form of a target: "", "H", "B", "C"; "X" for any other value.
std::string targetShort(Target target);

// The list items of the main window, in index order.
extern const std::array<const char*, 9> kStyleNames;
extern const std::array<const char*, 4> kTargetNames;
extern const std::array<const char*, 3> kCutNames;
extern const std::array<const char*, 7> kBuildNames;

constexpr std::size_t kFighterRecordSize = 72;
std::array<unsigned char, kFighterRecordSize> encodeFighter(const Fighter& f);
Fighter decodeFighter(const unsigned char* bytes);  // reads 72 bytes

// REST of three whole-number tactics.
inline double restOf(double agg, double pow, double def) { return 20 - agg - pow - def; }
// makeTactics: stores the six values as given.
void makeTactics(Tactics& t, Style style, Target target, double agg, double pow, double def,
                 double rest);
