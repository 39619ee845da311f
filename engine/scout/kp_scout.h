#pragma once
#include <optional>
#include <string>

// The KP Scouter's arithmetic: an opponent's STR and KP from the damage it dealt, given its
// AGG and POW and a guess at its SPD.

struct KpScoutInput {
  std::string agg = "4.0", pow = "8.0";               // theirs
  std::string chn = "10.0", agl = "15.0", def = "8";  // yours
  std::string enddam = "11.4", stundam = "14.5";      // the damage you took
  std::string spd = "15.0";                           // their SPD as guessed
  int target = 0;                                     // their target, list index (-1 = none)
  int theirEndurance = 0;                             // descriptor index (-1 = none)
  int yourEndurance = 0;
};

struct KpScoutResult {
  std::string str, str3kp, kp;
};

// Nothing when a field is empty, a lone sign or holds other characters. A text that looks
// like a number but is none throws ConvertError; a division by zero or the root of a
// negative value throws FloatError.
std::optional<KpScoutResult> scoutKp(const KpScoutInput& in);
