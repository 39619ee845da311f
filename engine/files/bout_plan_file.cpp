#include "engine/files/bout_plan_file.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/numbers.h"
#include "engine/files/atomic_write.h"

namespace {

using Json = nlohmann::ordered_json;

// The members of a side and of a round, each with its key, so that the writer and the reader
// cannot drift apart.
struct WholeField {
  const char* key;
  std::string BoutPlanSide::*member;
  int32_t low, high;  // the range step's bounds: a text inside them is never corrected
};
constexpr WholeField kWholeFields[] = {
    {"strength", &BoutPlanSide::strength, 1, INT32_MAX},
    {"speed", &BoutPlanSide::speed, 1, INT32_MAX},
    {"chin", &BoutPlanSide::chin, 1, INT32_MAX},
    {"knockoutPower", &BoutPlanSide::knockoutPower, 0, INT32_MAX},
    {"agility", &BoutPlanSide::agility, 1, INT32_MAX},
    {"conditioning", &BoutPlanSide::conditioning, 1, INT32_MAX},
    {"height", &BoutPlanSide::height, -2, 25},
    {"rating", &BoutPlanSide::rating, INT32_MIN, INT32_MAX},
    {"status", &BoutPlanSide::status, 0, INT32_MAX},
    {"aggression", &BoutPlanSide::aggression, 1, INT32_MAX},
    {"power", &BoutPlanSide::power, 1, INT32_MAX},
    {"defense", &BoutPlanSide::defense, 1, INT32_MAX},
};

struct ListField {
  const char* key;
  int BoutPlanSide::*member;
  int low, high;
};
// A fighter file can leave cut and build without a selection; style and target always have one.
constexpr ListField kListFields[] = {
    {"cut", &BoutPlanSide::cut, -1, 2},
    {"build", &BoutPlanSide::build, -1, 6},
    {"style", &BoutPlanSide::style, 0, 8},
    {"target", &BoutPlanSide::target, 0, 3},
};

constexpr std::pair<const char*, double AppliedRound::*> kRoundNumbers[] = {
    {"enduranceBeforeA", &AppliedRound::enduranceBeforeA},
    {"enduranceBeforeB", &AppliedRound::enduranceBeforeB},
    {"enduranceAfterA", &AppliedRound::enduranceAfterA},
    {"enduranceAfterB", &AppliedRound::enduranceAfterB},
    {"damageTakenA", &AppliedRound::damageTakenA},
    {"damageTakenB", &AppliedRound::damageTakenB},
    {"damageAfterA", &AppliedRound::damageAfterA},
    {"damageAfterB", &AppliedRound::damageAfterB},
};

constexpr std::pair<const char*, std::string AppliedRound::*> kRoundTexts[] = {
    {"decision", &AppliedRound::decision},
    {"enduranceHintAfterA", &AppliedRound::enduranceHintAfterA},
    {"enduranceHintAfterB", &AppliedRound::enduranceHintAfterB},
    {"stunA", &AppliedRound::stunA},
    {"stunB", &AppliedRound::stunB},
    {"pointsA", &AppliedRound::pointsA},
    {"pointsB", &AppliedRound::pointsB},
};

constexpr std::pair<const char*, int BoutTotals::*> kTotals[] = {
    {"score", &BoutTotals::score},
    {"won", &BoutTotals::won},
    {"lost", &BoutTotals::lost},
    {"myKnockdowns", &BoutTotals::myKnockdowns},
    {"hisKnockdowns", &BoutTotals::hisKnockdowns},
};

constexpr std::pair<Rules, const char*> kRulesNames[] = {
    {Rules::Standard, "Standard"}, {Rules::Professional, "Professional"},
    {Rules::Amateur, "Amateur"},   {Rules::BareKnuckles, "Bare Knuckles"},
    {Rules::EKO, "EKO"},
};

constexpr const char* kSideKeys[] = {"fighterA", "fighterB"};

// A plan nests four levels deep; deeper input is refused before it is built.
constexpr int kMaxDepth = 8;

Json encodeSide(const BoutPlanSide& s) {
  Json j;
  for (const WholeField& f : kWholeFields) j[f.key] = s.*f.member;
  for (const ListField& f : kListFields) j[f.key] = s.*f.member;
  j["endurance"] = s.endurance;
  j["enduranceHint"] = s.enduranceHint;
  j["cheat"] = s.cheat;
  j["damage"] = s.damage;
  j["damageHint"] = s.damageHint;
  return j;
}

Json encodeRound(const AppliedRound& r) {
  Json j;
  j["number"] = r.number;
  for (auto [key, member] : kRoundTexts) j[key] = r.*member;
  for (auto [key, member] : kRoundNumbers) j[key] = r.*member;
  Json totals;
  for (auto [key, member] : kTotals) totals[key] = r.totals.*member;
  j["totals"] = std::move(totals);
  j["notices"] = r.notices;
  return j;
}

// Why a plan is refused; thrown inside the reader only.
struct Refusal {
  std::string reason;
};

[[noreturn]] void refuse(std::string reason) { throw Refusal{std::move(reason)}; }

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

// The members of one JSON object, each read once with its type checked.
class Reader {
 public:
  Reader(const Json& object, std::string path) : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) refuse(path_ + " must be an object");
  }

  const Json& member(const char* key) const {
    const auto it = object_.find(key);
    if (it == object_.end()) refuse(name(key) + " is missing");
    return *it;
  }
  std::string name(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

  std::string text(const char* key) const {
    const Json& j = member(key);
    if (!j.is_string()) refuse(name(key) + " must be a text");
    return j.get<std::string>();
  }
  bool check(const char* key) const {
    const Json& j = member(key);
    if (!j.is_boolean()) refuse(name(key) + " must be true or false");
    return j.get<bool>();
  }
  int whole(const char* key, long long low = INT_MIN, long long high = INT_MAX) const {
    const Json& j = member(key);
    if (!j.is_number_integer()) refuse(name(key) + " must be a whole number");
    // Unsigned members above INT64_MAX are out of range as well.
    const bool fits = j.is_number_unsigned()
                          ? j.get<unsigned long long>() <= 0x7fffffffULL
                          : j.get<long long>() >= INT_MIN && j.get<long long>() <= INT_MAX;
    const long long v = fits ? j.get<long long>() : 0;
    if (!fits || v < low || v > high)
      refuse(name(key) + " " + j.dump() + " must be from " + std::to_string(low) + " to " +
             std::to_string(high));
    return static_cast<int>(v);
  }
  double number(const char* key) const {
    const Json& j = member(key);
    if (!j.is_number()) refuse(name(key) + " must be a number");
    return j.get<double>();
  }
  const Json& array(const char* key) const {
    const Json& j = member(key);
    if (!j.is_array()) refuse(name(key) + " must be a list");
    return j;
  }

 private:
  const Json& object_;
  std::string path_;
};

BoutPlanSide decodeSide(const Json& j, const std::string& path) {
  const Reader r(j, path);
  BoutPlanSide s;
  for (const WholeField& f : kWholeFields) {
    const std::string t = r.text(f.key);
    int32_t v = 0;
    if (!tryParseInt(t, v) || v < f.low || v > f.high) {
      std::string range = "a whole number";
      if (f.low == -2) range += " from -2 to 25";
      if (f.low >= 0) range += " of at least " + std::to_string(f.low);
      refuse(r.name(f.key) + " " + inQuotes(t) + " must be " + range);
    }
    s.*f.member = t;
  }
  for (const ListField& f : kListFields) s.*f.member = r.whole(f.key, f.low, f.high);
  s.endurance = r.text("endurance");
  double endurance = 0;
  // A text the round cannot use would leave the results of whatever was shown before.
  if (!tryParseDouble(s.endurance, endurance) || !(endurance > 0))
    refuse(r.name("endurance") + " " + inQuotes(s.endurance) + " must be a number above 0");
  s.enduranceHint = r.text("enduranceHint");
  s.cheat = r.check("cheat");
  s.damage = r.text("damage");
  int32_t wholeDamage = 0;
  if (!tryParseInt(s.damage, wholeDamage))
    refuse(r.name("damage") + " " + inQuotes(s.damage) + " must be a whole number");
  s.damageHint = r.text("damageHint");
  double damage = 0;
  // Apply adds to the value in the hint.
  if (!tryParseDouble(s.damageHint, damage))
    refuse(r.name("damageHint") + " " + inQuotes(s.damageHint) + " must be a number");
  return s;
}

AppliedRound decodeRound(const Json& j, const std::string& path, int number) {
  const Reader r(j, path);
  AppliedRound round;
  round.number = r.whole("number", number, number);
  for (auto [key, member] : kRoundTexts) round.*member = r.text(key);
  for (auto [key, member] : kRoundNumbers) round.*member = r.number(key);
  const Reader totals(r.member("totals"), r.name("totals"));
  for (auto [key, member] : kTotals) round.totals.*member = totals.whole(key);
  const Json& notices = r.array("notices");
  for (std::size_t i = 0; i < notices.size(); ++i) {
    if (!notices[i].is_string())
      refuse(r.name("notices") + "[" + std::to_string(i) + "] must be a text");
    round.notices.push_back(notices[i].get<std::string>());
  }
  return round;
}

Json parse(std::string_view text) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) refuse("the file is empty");
  const Json::parser_callback_t depthLimit = [](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxDepth) refuse("it is not a bout plan (nested too deep)");
    return true;
  };
  try {
    return Json::parse(text, depthLimit);
  } catch (const Json::parse_error& e) {
    // The parser stops at the end of the text only when the text stops inside a value.
    if (e.byte > text.size()) refuse("the file ends before the bout plan does");
    refuse("it is not JSON text (error at byte " + std::to_string(e.byte) + ")");
  } catch (const Json::out_of_range&) {
    refuse("it holds a number beyond the double range");
  }
}

BoutPlan decodePlan(std::string_view text) {
  const Json root = parse(text);
  const auto format = root.is_object() ? root.find("format") : root.end();
  if (!root.is_object() || format == root.end() || *format != kBoutPlanFormat)
    refuse("it is not a bout plan");
  const Reader r(root, "");
  const auto version = root.find("version");
  // Whole numbers from 0 up are read as unsigned, up to 2^64 - 1.
  if (version == root.end() || !version->is_number_unsigned() ||
      version->get<unsigned long long>() < 1)
    refuse("it has no valid format version");
  if (version->get<unsigned long long>() > kBoutPlanVersion)
    refuse("it was written by a newer version of the calculator (bout plan version " +
           version->dump() + "; this one reads versions up to " + std::to_string(kBoutPlanVersion) +
           ")");

  BoutPlan plan;
  const std::string rules = r.text("rules");
  bool known = false;
  for (auto [value, name] : kRulesNames)
    if (rules == name) plan.rules = value, known = true;
  if (!known)
    refuse(r.name("rules") + " " + inQuotes(rules) +
           " must be Standard, Professional, Amateur, Bare Knuckles or EKO");
  plan.weightAdvantage = r.check("weightAdvantage");
  for (int s = 0; s < 2; ++s)
    plan.sides[static_cast<std::size_t>(s)] = decodeSide(r.member(kSideKeys[s]), kSideKeys[s]);
  const Json& rounds = r.array("rounds");
  if (rounds.size() > 25)
    refuse("it holds " + std::to_string(rounds.size()) + " rounds; a bout has at most 25");
  for (std::size_t i = 0; i < rounds.size(); ++i)
    plan.rounds.push_back(
        decodeRound(rounds[i], "rounds[" + std::to_string(i) + "]", static_cast<int>(i) + 1));
  return plan;
}

}  // namespace

std::string encodeBoutPlan(const BoutPlan& plan) {
  Json j;
  j["format"] = kBoutPlanFormat;
  j["version"] = kBoutPlanVersion;
  for (auto [value, name] : kRulesNames)
    if (plan.rules == value) j["rules"] = name;
  j["weightAdvantage"] = plan.weightAdvantage;
  for (int s = 0; s < 2; ++s) j[kSideKeys[s]] = encodeSide(plan.sides[static_cast<std::size_t>(s)]);
  j["rounds"] = Json::array();
  for (const AppliedRound& r : plan.rounds) j["rounds"].push_back(encodeRound(r));
  // A text that is not UTF-8 is written with U+FFFD rather than failing the save.
  const std::string lf = j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  // Line breaks occur only between tokens: strings keep theirs escaped.
  std::string crlf;
  crlf.reserve(lf.size() + lf.size() / 16);
  for (char ch : lf) {
    if (ch == '\n') crlf += '\r';
    crlf += ch;
  }
  return crlf;
}

std::string decodeBoutPlan(std::string_view text, BoutPlan& out) {
  try {
    out = decodePlan(text);
    return "";
  } catch (const Refusal& r) {
    return r.reason;
  }
}

std::string boutPlanRefusal(const std::string& path, const std::string& reason) {
  return "Cannot open " + inQuotes(path) + ": " + reason + ".";
}

std::string readBoutPlanFile(const std::string& path, BoutPlan& out) {
  std::uint64_t size = 0;
  if (std::string error = fileSize(path, size); !error.empty()) return error;
  if (size > kMaxBoutPlanSize)
    return boutPlanRefusal(path, "it holds " + std::to_string(size) +
                                     " bytes, far more than a bout plan (at most " +
                                     std::to_string(kMaxBoutPlanSize) + ")");
  std::vector<unsigned char> bytes;
  if (std::string error = readFileExactly(path, size, bytes); !error.empty()) return error;
  const std::string reason = decodeBoutPlan(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), out);
  return reason.empty() ? "" : boutPlanRefusal(path, reason);
}

std::string writeBoutPlanFile(const std::string& path, const BoutPlan& plan) {
  return writeFileAtomic(path, encodeBoutPlan(plan));
}
