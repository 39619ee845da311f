#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bout/applied_round.h"
#include "engine/bout/records.h"
#include "engine/files/file_error.h"

// A bout plan file (.pugbout): both fighters' inputs as the main window holds them, the rules
// and the applied rounds, as JSON text. docs/bout-plan-format.md describes the format.
inline constexpr const char* kBoutPlanExtension = ".pugbout";
inline constexpr const char* kBoutPlanFilter =
    "Bout Plan (*.pugbout)|*.pugbout|All Files (*.*)|*.*";
// The "format" member that marks a bout plan.
inline constexpr const char* kBoutPlanFormat = "pugnet-bout-plan";
// The version written; a reader takes every version up to its own and refuses newer ones.
inline constexpr int kBoutPlanVersion = 1;
// A plan of 25 rounds takes about 20 KB; anything far larger is refused unread.
inline constexpr std::uint64_t kMaxBoutPlanSize = std::uint64_t{1024} * 1024;

// One fighter's input fields: edit texts exactly as shown, list positions (-1: no selection,
// which a fighter file with an unknown cut or build leaves), check boxes. Endurance and the
// accumulated damage carry the value their hint holds, which Apply and Back write apart from
// the text.
struct BoutPlanSide {
  std::string strength = "14", speed = "12", chin = "10", knockoutPower = "0", agility = "13",
              conditioning = "15", height = "5";
  int cut = 0, build = 6;
  std::string rating = "0", status = "0";
  std::string aggression = "6", power = "6", defense = "8";
  int style = 0, target = 0;
  std::string endurance = "100.0", enduranceHint = "150";
  bool cheat = false;
  std::string damage = "0", damageHint = "0";

  bool operator==(const BoutPlanSide&) const = default;
};

struct BoutPlan {
  std::array<BoutPlanSide, 2> sides;  // Fighter A, Fighter B
  Rules rules = Rules::Standard;
  bool weightAdvantage = false;
  std::vector<AppliedRound> rounds;  // round 1 first, at most 25
};

// The plan as JSON text (UTF-8, CR LF line ends). Doubles are written in their shortest form
// that reads back to the same bits.
std::string encodeBoutPlan(const BoutPlan& plan);

// Reads and checks a whole plan. On success sets `out`; otherwise the error's message says why
// the text is refused (a clause such as "it is not JSON text") and `out` is untouched.
// Every field must be present with its type and within the range the window can
// hold: a plan that decodes is one the window shows without correcting any field. Each round
// must follow from the one before as Apply writes it: a decision some rules give, the totals
// moved by its figures, the damage added up, the notices Apply announces; and the damage fields
// must hold the last round's damage.
FileError decodeBoutPlan(std::string_view text, BoutPlan& out);

// The message for a refused file: Cannot open "<path>": <reason>.
std::string boutPlanRefusal(const std::string& path, const std::string& reason);

// Reads the plan in `path`: an error for a file that cannot be read or is no plan, and then
// `out` is untouched.
FileError readBoutPlanFile(const std::string& path, BoutPlan& out);
// Writes the plan atomically; an error when it fails, and the former file stays whole.
FileError writeBoutPlanFile(const std::string& path, const BoutPlan& plan);
