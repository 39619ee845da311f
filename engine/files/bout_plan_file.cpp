/*
 * Writes a bout plan as JSON text and reads one back, accepting only a text whose rounds agree
 * with each other and with the fighters' damage hints. Both directions walk the same key tables,
 * so a row added to a table is both written and demanded. Reading goes in stages: the text is
 * parsed, format and version are settled, types and ranges are checked while the plan is built,
 * and only the finished plan has its rounds compared. The first fault at any stage throws a
 * Refusal, which decodeBoutPlan turns into a FileError. The file functions add the size limit and
 * the path to the message.
 */
#include "engine/files/bout_plan_file.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>
#include <tuple>
#include <utility>

#include "base/numbers.h"
#include "engine/bout/bout_summary.h"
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
// The rows also set the order of the keys in the written text, as ordered_json keeps insertion
// order. decodeSide words its refusal by the low bound: -2 names the height range, 0 or more gives
// "at least", and INT32_MIN says only "a whole number". A row with a different negative bound
// needs a wording there.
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

// Positions are written as JSON numbers, whereas the whole fields above stay the texts of their
// edit boxes.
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

// These are compared exactly when the plan is read, so they are written as numbers that read back
// to the same double.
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

// These stay texts; decisionOptions and checkTotals work out the points, figures and knockdowns
// from them again.
constexpr std::pair<const char*, std::string AppliedRound::*> kRoundTexts[] = {
    {"decision", &AppliedRound::decision},
    {"enduranceHintAfterA", &AppliedRound::enduranceHintAfterA},
    {"enduranceHintAfterB", &AppliedRound::enduranceHintAfterB},
    {"stunA", &AppliedRound::stunA},
    {"stunB", &AppliedRound::stunB},
    {"pointsA", &AppliedRound::pointsA},
    {"pointsB", &AppliedRound::pointsB},
};

// Running totals after the round, not the round's own share; checkTotals subtracts the previous
// round's to get that.
constexpr std::pair<const char*, int BoutTotals::*> kTotals[] = {
    {"score", &BoutTotals::score},
    {"won", &BoutTotals::won},
    {"lost", &BoutTotals::lost},
    {"myKnockdowns", &BoutTotals::myKnockdowns},
    {"hisKnockdowns", &BoutTotals::hisKnockdowns},
};

// Also the list of rules that decisionOptions tries. A Rules value without a row here would be
// written with no "rules" member, and the reader would refuse that plan.
constexpr std::pair<Rules, const char*> kRulesNames[] = {
    {Rules::Standard, "Standard"}, {Rules::Professional, "Professional"},
    {Rules::Amateur, "Amateur"},   {Rules::BareKnuckles, "Bare Knuckles"},
    {Rules::EKO, "EKO"},
};

// The index is the one of BoutPlan::sides and of the rows in kDamages, so the three must keep
// Fighter A first.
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
  // A clause without a full stop: boutPlanRefusal puts the path before it and the stop after it.
  std::string reason;
};

// Being noreturn, it can end a function that returns a value, as in parse and damageHeld.
[[noreturn]] void refuse(std::string reason) { throw Refusal{std::move(reason)}; }

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

// The members of one JSON object, each read once with its type checked.
class Reader {
 public:
  // Testing the type here reports a list or number in an object's place as such, rather than as an
  // object with its first member missing.
  Reader(const Json& object, std::string path) : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) refuse(path_ + " must be an object");
  }

  // Only the keys asked for are looked up, so an unknown extra member goes unnoticed.
  const Json& member(const char* key) const {
    const auto it = object_.find(key);
    if (it == object_.end()) refuse(name(key) + " is missing");
    return *it;
  }
  // Gives the full place for a message, such as rounds[2].totals.score; the root has an empty
  // path, so its members show the key alone.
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
    // A number written as 5.0 is parsed as floating point and is refused here although its value
    // is whole.
    if (!j.is_number_integer()) refuse(name(key) + " must be a whole number");
    // Unsigned members above INT64_MAX are out of range as well.
    const bool fits = j.is_number_unsigned()
                          ? j.get<unsigned long long>() <= 0x7fffffffULL
                          : j.get<long long>() >= INT_MIN && j.get<long long>() <= INT_MAX;
    // The 0 only gives v a value when the number does not fit; the next test looks at fits first,
    // so it is never returned.
    const long long v = fits ? j.get<long long>() : 0;
    // For a style of 9 the message reads: fighterA.style 9 must be from 0 to 8.
    if (!fits || v < low || v > high)
      refuse(name(key) + " " + j.dump() + " must be from " + std::to_string(low) + " to " +
             std::to_string(high));
    return static_cast<int>(v);
  }
  // Whole numbers are accepted too, so a hand-written 50 reads as 50.0.
  double number(const char* key) const {
    const Json& j = member(key);
    if (!j.is_number()) refuse(name(key) + " must be a number");
    return j.get<double>();
  }
  // The reference points into the parsed tree and is valid only as long as that tree.
  const Json& array(const char* key) const {
    const Json& j = member(key);
    if (!j.is_array()) refuse(name(key) + " must be a list");
    return j;
  }

 private:
  // Not owned: the object must outlive the reader. decodePlan keeps the root alive until the whole
  // plan is built.
  const Json& object_;
  std::string path_;
};

// Fields are tested in table order and then in the order below, and the first bad one ends the
// reading, so a message names one field only.
BoutPlanSide decodeSide(const Json& j, const std::string& path) {
  const Reader r(j, path);
  BoutPlanSide s;
  for (const WholeField& f : kWholeFields) {
    // The parsed number serves the range check alone. The text itself is stored, so the window
    // shows what was saved and not a reformatted number.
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
  // The test below is written as a negated comparison so that a NaN is refused along with 0 and
  // negative values.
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
  // This is the value checkRounds compares with the last round's damage, not the damage text
  // above.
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
  // Passing the number as both bounds lets only that value through: rounds[2] must say 3. A round
  // removed or moved by hand is caught here.
  round.number = r.whole("number", number, number);
  for (auto [key, member] : kRoundTexts) round.*member = r.text(key);
  for (auto [key, member] : kRoundNumbers) round.*member = r.number(key);
  // A reader of its own checks that totals is an object and puts "totals" into the path of its
  // messages.
  const Reader totals(r.member("totals"), r.name("totals"));
  for (auto [key, member] : kTotals) round.totals.*member = totals.whole(key);
  // The order is kept as it stands because checkNotices tests it.
  const Json& notices = r.array("notices");
  for (std::size_t i = 0; i < notices.size(); ++i) {
    if (!notices[i].is_string())
      refuse(r.name("notices") + "[" + std::to_string(i) + "] must be a text");
    round.notices.push_back(notices[i].get<std::string>());
  }
  return round;
}

// ---- Consistency: each round follows from the one before as Apply wrote it. ----------------

// A double in its shortest exact form, a whole one without ".0".
std::string numberText(double v) {
  // 12.0 becomes "12" while 12.5 stays. The size test comes first because a shorter text would
  // make size() - 2 wrap round to a huge position.
  std::string text = Json(v).dump();
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  return text;
}

// "a", "a or b", "a, b or c".
std::string alternatives(const std::vector<long long>& values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += i + 1 == values.size() ? " or " : ", ";
    out += toText(values[i]);
  }
  return out;
}

// Keeps the order of first appearance, and spares the messages a choice such as "10 or 10".
void addOnce(std::vector<long long>& values, long long v) {
  if (std::find(values.begin(), values.end(), v) == values.end()) values.push_back(v);
}

// A running total must be the one before it plus one of the figures the round adds.
void checkTotal(const std::string& name, int now, int before, const std::vector<long long>& adds,
                const std::string& source) {
  // Subtracted in 64 bits, since both totals may lie anywhere in the int range and their
  // difference can overflow an int. With 20 before, adds of 10 or 9 and a total of 31, the
  // difference 11 is not listed and the refusal asks for 30 or 29.
  const long long added = static_cast<long long>(now) - before;
  if (std::find(adds.begin(), adds.end(), added) != adds.end()) return;
  std::vector<long long> totals;
  totals.reserve(adds.size());
  for (long long a : adds) totals.push_back(before + a);
  refuse(name + " " + toText(now) + " must be " + alternatives(totals) + " (" + toText(before) +
         " before it, and " + source + " adds " + alternatives(adds) + ")");
}

// The decision's figures under every rules that give its text to the round's points; the
// player may change the rules between rounds.
std::vector<DecisionFigures> decisionOptions(const AppliedRound& r, const std::string& path) {
  // Points are set only when both texts are whole numbers; one alone counts as no points.
  std::optional<RoundPoints> points;
  int32_t a = 0, b = 0;
  if (tryParseInt(r.pointsA, a) && tryParseInt(r.pointsB, b)) points = RoundPoints{a, b};
  std::vector<DecisionFigures> options;
  // The plan's own rules are not used to choose here. Rules that give equal figures leave a single
  // option.
  for (auto [rules, name] : kRulesNames) {
    const std::optional<DecisionFigures> f = decisionFigures(r.decision, rules, points);
    if (f && std::find(options.begin(), options.end(), *f) == options.end()) options.push_back(*f);
  }
  // Two faults end here: a text that is no decision at all, and a real decision whose points suit
  // none of the rules.
  if (options.empty()) {
    if (!isDecisionText(r.decision))
      refuse(path + ".decision " + inQuotes(r.decision) + " is not a round decision");
    refuse(path + ".decision " + inQuotes(r.decision) + " does not fit pointsA " +
           inQuotes(r.pointsA) + " and pointsB " + inQuotes(r.pointsB));
  }
  return options;
}

void checkTotals(const AppliedRound& r, const BoutTotals& before, const std::string& path) {
  std::vector<DecisionFigures> options = decisionOptions(r, path);
  const std::string name = path + ".totals.";
  const std::string source = inQuotes(r.decision);
  // Score, won and lost come from one decision: each narrows the options for the next.
  struct Decided {
    const char* key;
    int BoutTotals::*total;
    // A plain function pointer is enough because the lambdas capture nothing, and it returns 64
    // bits so that one signature serves all three figures.
    long long (*figure)(const DecisionFigures&);
  };
  constexpr Decided kDecided[] = {
      {"score", &BoutTotals::score, [](const DecisionFigures& f) { return f.score; }},
      {"won", &BoutTotals::won, [](const DecisionFigures& f) -> long long { return f.won; }},
      {"lost", &BoutTotals::lost, [](const DecisionFigures& f) -> long long { return f.lost; }},
  };
  // Suppose the options are score 3, won 1, lost 0 and score 5, won 1, lost 1. A score that rose
  // by 3 drops the second, so lost must then stay unchanged. Tested separately, the three totals
  // could mix figures of different decisions.
  for (const Decided& d : kDecided) {
    std::vector<long long> adds;
    for (const DecisionFigures& f : options) addOnce(adds, d.figure(f));
    checkTotal(name + d.key, r.totals.*d.total, before.*d.total, adds, source);
    const long long added = static_cast<long long>(r.totals.*d.total) - before.*d.total;
    // At least one option remains: checkTotal returned, so the added figure came from one of them.
    std::erase_if(options, [&](const DecisionFigures& f) { return d.figure(f) != added; });
  }
  // Fighter A's knockdowns come from the ratio Fighter B caused, and the other way round.
  constexpr std::tuple<const char*, int BoutTotals::*, std::string AppliedRound::*, const char*>
      kKnockdowns[] = {
          {"myKnockdowns", &BoutTotals::myKnockdowns, &AppliedRound::stunB, "stunB"},
          {"hisKnockdowns", &BoutTotals::hisKnockdowns, &AppliedRound::stunA, "stunA"}};
  for (auto [key, member, stun, stunKey] : kKnockdowns) {
    std::vector<long long> adds;
    // A total passes if it rose by any one of the counts knockdownsShown returns for the stun
    // text.
    for (int k : knockdownsShown(r.*stun)) addOnce(adds, k);
    checkTotal(name + key, r.totals.*member, before.*member, adds,
               std::string(stunKey) + " " + inQuotes(r.*stun));
  }
}

// What a damage field held before the round that follows `previous` (none: the bout's start).
double damageHeld(const AppliedRound* previous, double AppliedRound::*after,
                  const std::string& path, const char* key) {
  // Before the first round both damage fields count as 0.
  if (!previous) return 0;
  try {
    return damageHeldAfter(previous->*after);
  } catch (const ConvertError&) {
    // The path is that of the earlier round, which holds the value at fault, not of the round
    // being checked.
    refuse(path + "." + key + " " + numberText(previous->*after) +
           " is more than a damage field holds");
  }
}

// checkRounds picks a row by the side's index, so the row for Fighter A must come first.
constexpr std::tuple<const char*, double AppliedRound::*, double AppliedRound::*> kDamages[] = {
    {"damageAfterA", &AppliedRound::damageTakenA, &AppliedRound::damageAfterA},
    {"damageAfterB", &AppliedRound::damageTakenB, &AppliedRound::damageAfterB},
};

void checkDamage(const AppliedRound& r, const AppliedRound* previous, const std::string& path,
                 const std::string& previousPath) {
  for (auto [key, taken, after] : kDamages) {
    // The sum starts from what the field held after the earlier round, which damageHeldAfter
    // derives from the recorded damage.
    const double held = damageHeld(previous, after, previousPath, key);
    const double want = damageAfterRound(r.*taken, held);
    // Compared without tolerance, since the same function gives the wanted value and doubles
    // survive the JSON text unchanged. A recorded 0.3 does not pass where 0.30000000000000004 is
    // due.
    if (r.*after != want)
      refuse(path + "." + key + " " + numberText(r.*after) + " must be " + numberText(want) + " (" +
             numberText(held) + " before it and " + numberText(r.*taken) + " taken)");
  }
}

// The notices Apply announces, in the order it announces them.
void checkNotices(const AppliedRound& r, const std::string& path) {
  // One notice covers both fighters, so either of them at 0 or less is enough.
  const bool exhausted = !(r.enduranceAfterA > 0 && r.enduranceAfterB > 0);
  // The row order is the order of announcement, which the loop enforces. The endurance notice must
  // stay last, because the final test looks only at the last notice.
  const std::pair<const char*, bool> kinds[] = {
      {kDamageNoticeA, r.damageAfterA >= kStoppingDamage},
      {kDamageNoticeB, r.damageAfterB >= kStoppingDamage},
      {kEnduranceNotice, exhausted},
  };
  const std::string stopping = " of at least " + general(kStoppingDamage);
  // Runs parallel to kinds: the same index gives the condition that a notice lacks.
  const std::string because[] = {"a damageAfterA" + stopping, "a damageAfterB" + stopping,
                                 "an enduranceAfterA or enduranceAfterB of 0 or less"};
  // The lowest row still allowed. After Fighter B's damage notice (row 1) it is 2, so a second one
  // or Fighter A's (row 0) is refused.
  std::size_t next = 0;
  for (std::size_t i = 0; i < r.notices.size(); ++i) {
    const std::string name = path + ".notices[" + std::to_string(i) + "] " + inQuotes(r.notices[i]);
    std::size_t k = 0;
    while (k < std::size(kinds) && r.notices[i] != kinds[k].first) ++k;
    if (k == std::size(kinds)) refuse(name + " is not a stoppage notice");
    if (k < next) refuse(name + " is repeated or out of order");
    if (!kinds[k].second) refuse(name + " needs " + because[k]);
    next = k + 1;
  }
  // Under the other rules a damage of 50 announces nothing; an exhausted fighter always does.
  if (exhausted && (r.notices.empty() || r.notices.back() != kEnduranceNotice))
    refuse(path + ".notices must hold " + inQuotes(kEnduranceNotice) + " after enduranceAfterA " +
           numberText(r.enduranceAfterA) + " and enduranceAfterB " + numberText(r.enduranceAfterB));
}

void checkRounds(const BoutPlan& plan) {
  // Points into plan.rounds and stays null until one round has passed, which the checks take as
  // the start of the bout.
  const AppliedRound* previous = nullptr;
  std::string previousPath;
  for (std::size_t i = 0; i < plan.rounds.size(); ++i) {
    const AppliedRound& r = plan.rounds[i];
    const std::string path = "rounds[" + std::to_string(i) + "]";
    checkTotals(r, previous ? previous->totals : BoutTotals{}, path);
    checkDamage(r, previous, path, previousPath);
    checkNotices(r, path);
    previous = &r;
    previousPath = path;
  }
  // The next round adds to what the damage fields hold: the last round's damage.
  for (int s = 0; s < 2; ++s) {
    const BoutPlanSide& side = plan.sides[static_cast<std::size_t>(s)];
    const double held =
        damageHeld(previous, std::get<2>(kDamages[s]), previousPath, std::get<0>(kDamages[s]));
    // parseDouble has a valid number here because decodeSide has already tried this text. The
    // comparison is by value, so the spelling of the number does not matter.
    if (parseDouble(side.damageHint) != held)
      refuse(std::string(kSideKeys[s]) + ".damageHint " + inQuotes(side.damageHint) + " must be " +
             numberText(held) +
             (previous ? ", the damage after the last round" : " before the first round"));
  }
}

Json parse(std::string_view text) {
  // Tested apart so that a blank file gets its own message and not a syntax error.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) refuse("the file is empty");
  // The Refusal thrown here passes the handlers below, which catch the parser's own errors only.
  // Returning true keeps the parsed value.
  const Json::parser_callback_t depthLimit = [](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxDepth) refuse("it is not a bout plan (nested too deep)");
    return true;
  };
  // If a text of 100 bytes stops inside an object, the error is at byte 101; a stray character
  // within it gives a position of 100 or less.
  try {
    return Json::parse(text, depthLimit);
  } catch (const Json::parse_error& e) {
    // The parser stops at the end of the text only when the text stops inside a value.
    if (e.byte > text.size()) refuse("the file ends before the bout plan does");
    refuse("it is not JSON text (error at byte " + std::to_string(e.byte) + ")");
  } catch (const Json::out_of_range&) {
    // A number such as 1e999 ends here: it is valid JSON but has no finite double.
    refuse("it holds a number beyond the double range");
  }
}

BoutPlan decodePlan(std::string_view text) {
  const Json root = parse(text);
  // A root that is not an object gets end() and no lookup. A format that is not a string compares
  // unequal and is refused like a wrong one.
  const auto format = root.is_object() ? root.find("format") : root.end();
  if (!root.is_object() || format == root.end() || *format != kBoutPlanFormat)
    refuse("it is not a bout plan");
  const Reader r(root, "");
  // Settled before the other members are read, so a plan from a newer version is reported as that
  // and not as a missing or mistyped field. -1, 1.0 and "1" all fail as versions.
  const auto version = root.find("version");
  // Whole numbers from 0 up are read as unsigned, up to 2^64 - 1.
  if (version == root.end() || !version->is_number_unsigned() ||
      version->get<unsigned long long>() < 1)
    refuse("it has no valid format version");
  // Compared in 64 bits, so a huge version is refused as newer instead of wrapping to a small one.
  if (version->get<unsigned long long>() > kBoutPlanVersion)
    refuse("it was written by a newer version of the calculator (bout plan version " +
           version->dump() + "; this one reads versions up to " + std::to_string(kBoutPlanVersion) +
           ")");

  BoutPlan plan;
  const std::string rules = r.text("rules");
  // The name must match in full, including case: "professional" leaves this false.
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
  // Tested before any round is decoded, so an overlong list costs no further work and the round
  // number below stays small.
  if (rounds.size() > 25)
    refuse("it holds " + std::to_string(rounds.size()) + " rounds; a bout has at most 25");
  for (std::size_t i = 0; i < rounds.size(); ++i)
    plan.rounds.push_back(
        decodeRound(rounds[i], "rounds[" + std::to_string(i) + "]", static_cast<int>(i) + 1));
  // Comes last because it relies on complete rounds and on damage hints already known to be
  // numbers.
  checkRounds(plan);
  return plan;
}

}  // namespace

// Writes the plan as given without checking it; the checks belong to the reader.
std::string encodeBoutPlan(const BoutPlan& plan) {
  Json j;
  j["format"] = kBoutPlanFormat;
  j["version"] = kBoutPlanVersion;
  for (auto [value, name] : kRulesNames)
    if (plan.rules == value) j["rules"] = name;
  j["weightAdvantage"] = plan.weightAdvantage;
  for (int s = 0; s < 2; ++s) j[kSideKeys[s]] = encodeSide(plan.sides[static_cast<std::size_t>(s)]);
  // Set even when no round follows, so an empty plan holds an empty list. Without it the member
  // would be absent and the reader would refuse the text.
  j["rounds"] = Json::array();
  for (const AppliedRound& r : plan.rounds) j["rounds"].push_back(encodeRound(r));
  // A text that is not UTF-8 is written with U+FFFD rather than failing the save.
  const std::string lf = j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  // Line breaks occur only between tokens: strings keep theirs escaped.
  std::string crlf;
  // The extra sixteenth is room for the added carriage returns; a wrong estimate costs only a
  // reallocation.
  crlf.reserve(lf.size() + lf.size() / 16);
  for (char ch : lf) {
    if (ch == '\n') crlf += '\r';
    crlf += ch;
  }
  return crlf;
}

FileError decodeBoutPlan(std::string_view text, BoutPlan& out) {
  try {
    // decodePlan returns a finished plan or throws, so the assignment is reached only after every
    // check and a refusal leaves the caller's plan as it was.
    out = decodePlan(text);
    return {};
  } catch (const Refusal& r) {
    return FileError(r.reason);
  }
}

std::string boutPlanRefusal(const std::string& path, const std::string& reason) {
  return "Cannot open " + inQuotes(path) + ": " + reason + ".";
}

FileError readBoutPlanFile(const std::string& path, BoutPlan& out) {
  std::uint64_t size = 0;
  // The size is asked for first so that a huge file is refused before memory is set aside for it.
  if (FileError error = fileSize(path, size)) return error;
  if (size > kMaxBoutPlanSize)
    return FileError(boutPlanRefusal(path, "it holds " + std::to_string(size) +
                                               " bytes, far more than a bout plan (at most " +
                                               std::to_string(kMaxBoutPlanSize) + ")"));
  std::vector<unsigned char> bytes;
  if (FileError error = readFileExactly(path, size, bytes)) return error;
  // Only refusals of the content get the path and wording of boutPlanRefusal here; errors from
  // reading the file are returned as they come.
  if (const FileError refused = decodeBoutPlan(
          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), out))
    return FileError(boutPlanRefusal(path, refused.message));
  return {};
}

FileError writeBoutPlanFile(const std::string& path, const BoutPlan& plan) {
  // The whole text is built before writing starts, so a failure while encoding does not touch the
  // file.
  return writeFileAtomic(path, encodeBoutPlan(plan));
}
