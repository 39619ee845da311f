/*
 * Builds bout plans whose values sit on the edges of what the format accepts, and checks that
 * encoding followed by decoding gives them back, doubles bit for bit. fullPlan fills in the rounds
 * and settle derives the damage, notices and hints that must agree with them; settle has to run
 * after the last change to a round, or the decoder refuses the plan as contradictory. The refusal
 * tests take the text of such a plan, spoil it mostly through edited, and expect one exact message
 * and a result plan that has not changed. The last test repeats the main paths through real files
 * in a temporary folder.
 */
#include "engine/files/bout_plan_file.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "base/numbers.h"
#include "engine/bout/bout_summary.h"
#include "support/test_folder.h"

namespace {

using Json = nlohmann::ordered_json;

// Gives the 64 bits of a double as an integer, so that comparing two of them tells -0.0 from 0.0,
// which == on doubles does not. The bytes are copied with memcpy because reading a double through
// an integer pointer breaks the aliasing rules.
std::uint64_t bits(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// The reverse of bits. Any pattern is accepted, including those of infinities and NaNs, so a
// caller that needs a finite number has to filter the result.
double fromBits(std::uint64_t b) {
  double v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

// Doubles that a careless writer loses: the sign of zero, subnormals, the ends of the range,
// values whose 17 digits differ from their shortest form.
const double kHardDoubles[] = {-0.0,
                               0.1,
                               7.4,
                               1.0 / 3,
                               DBL_MIN,
                               DBL_MAX,
                               -DBL_MAX,
                               DBL_TRUE_MIN,
                               5e-324 * 3,
                               123456789012345680.0,
                               1e-5,
                               2.5,
                               -52.30000000000001};
// Damage taken in a round: the damage after it adds up from these.
const double kTaken[] = {7.4, 0.1, 1.0 / 3, -0.0, DBL_TRUE_MIN, 1e-5, 2.5, 12.600000000000001, 36};

// Decisions of every rules with the points they go with and the score, won and lost they add.
struct Logged {
  const char* decision;
  // Texts, not numbers: a points field may hold words or letters beyond ASCII, and must come back
  // unchanged.
  const char* pointsA;
  const char* pointsB;
  // Counted from fighter A's side. "12-31" adds 12 - 31 = -19 to the score and one round lost; B's
  // 10-8 adds -2 and counts as two lost; the knockout at 40 to 25 points adds 15 to the score but
  // no round won.
  int score, won, lost;
};
// The order matters: fullPlan picks an entry by round number, and the contradiction cases quote
// the decisions and scores that rounds 1 to 3 get from it.
const Logged kLogged[] = {
    {"Fighter A wins round 10-9", "86", "49", 1, 1, 0},
    // Amateur: the points are the score, also of a knockout.
    {"Fighter B wins round 12-31", "12", "31", -19, 0, 1},
    {"Fighter A wins fight by KO", "40", "25", 15, 0, 0},
    {"Round is a 0-0 tie", "0", "0", 0, 0, 0},
    // A ten-point decision does not read the points.
    {"Fighter B wins round 10-8 by KDing opponent", "28 of 54 - 8 pp", "ünïcödé €", -2, 0, 2},
    {"Fighter A wins round 10-9, with power punching", "80", "80", 1, 0, 0},
};

// Fills in what follows from the rounds as they stand: each damage after a round from the one
// before and the damage taken, the notices Apply announces, and the damage the fields hold.
void settle(BoutPlan& p) {
  // The damage carried from round to round, starting at 0. With no rounds it stays 0, which is
  // what the reader demands of both damage hints before the first round.
  double heldA = 0, heldB = 0;
  for (AppliedRound& r : p.rounds) {
    // The next round starts from the held damage, not from the exact sum. In fullPlan, A takes 0.1
    // and then 1/3, so round 2 ends at 0.43333333333333335; the field holds 0.4, and round 3,
    // which takes -0.0, ends at 0.4.
    r.damageAfterA = damageAfterRound(r.damageTakenA, heldA);
    r.damageAfterB = damageAfterRound(r.damageTakenB, heldB);
    heldA = damageHeldAfter(r.damageAfterA);
    heldB = damageHeldAfter(r.damageAfterB);
    // The notices are rebuilt from nothing, so settle can run again on a plan whose numbers have
    // changed. They go in as damage to A, damage to B, then endurance; the reader refuses another
    // order.
    r.notices.clear();
    if (r.damageAfterA >= 50) r.notices.push_back(kDamageNoticeA);
    if (r.damageAfterB >= 50) r.notices.push_back(kDamageNoticeB);
    // One notice covers both fighters, and it is due as soon as either endurance is 0 or less.
    // Round 3 of fullPlan gets it because B ends on -DBL_MAX.
    if (!(r.enduranceAfterA > 0 && r.enduranceAfterB > 0)) r.notices.push_back(kEnduranceNotice);
  }
  // Only the hints follow the rounds. The damage texts keep what fullPlan gave them, "13" for A
  // beside a hint of 0.4 after three rounds, and the reader accepts the pair.
  p.sides[0].damageHint = fixed(3, 1, heldA);
  p.sides[1].damageHint = fixed(3, 1, heldB);
}

// A plan in which every field differs from its default and from its neighbours, its rounds
// following from one another as Apply writes them.
BoutPlan fullPlan(int roundCount = 3) {
  BoutPlan p;
  p.rules = Rules::BareKnuckles;
  p.weightAdvantage = true;
  BoutPlanSide& a = p.sides[0];
  // Several values stand on a limit of their range: height at its lowest, -2, cut at -1, style at
  // the last position, 8, and target at the last, 3.
  a.strength = "21", a.speed = "17", a.chin = "11", a.knockoutPower = "3", a.agility = "9",
  a.conditioning = "14", a.height = "-2", a.cut = -1, a.build = 0, a.rating = "-5", a.status = "4",
  a.aggression = "7", a.power = "2", a.defense = "99", a.style = 8, a.target = 3,
  a.endurance = "87.34567", a.enduranceHint = "131.0", a.cheat = true, a.damage = "13";
  BoutPlanSide& b = p.sides[1];
  // The opposite limits, and spellings that a conversion to numbers would lose: "05" must keep its
  // zero and "1E2" its exponent. Conditioning and rating are the largest and smallest 32-bit
  // integers, height 25 and cut 2 the upper ends, build -1 the lower.
  b.strength = "300", b.speed = "05", b.chin = "1", b.knockoutPower = "0", b.agility = "40",
  b.conditioning = "2147483647", b.height = "25", b.cut = 2, b.build = -1, b.rating = "-2147483648",
  b.status = "0", b.aggression = "1", b.power = "1", b.defense = "1", b.style = 4, b.target = 1,
  b.endurance = "1E2", b.enduranceHint = "", b.cheat = false, b.damage = "0";
  BoutTotals totals;
  // Counts from 1 because the reader wants rounds[0] to have number 1, rounds[1] number 2 and so
  // on.
  for (int i = 1; i <= roundCount; ++i) {
    AppliedRound r;
    r.number = i;
    // Round 1 takes the second entry and round 6 the first. Three rounds therefore give B's 12-31,
    // the knockout and the 0-0 tie, for running scores of -19, -4 and -4.
    const Logged& logged = kLogged[static_cast<std::size_t>(i) % std::size(kLogged)];
    r.decision = logged.decision;
    r.pointsA = logged.pointsA, r.pointsB = logged.pointsB;
    const double* d = kHardDoubles;
    const std::size_t n = std::size(kHardDoubles);
    // Four neighbouring entries, moved on by one each round and wrapping at the end, so the four
    // fields of a round differ and 25 rounds use the whole table. The endurance before a round
    // does not continue the one after the previous round, and the reader does not ask for that.
    r.enduranceBeforeA = d[(i + 0) % n], r.enduranceBeforeB = d[(i + 1) % n];
    r.enduranceAfterA = d[(i + 2) % n], r.enduranceAfterB = d[(i + 3) % n];
    // The offset of 3 gives the fighters different damage. In a long plan both pass 50, B in round
    // 5 with the 36 and A in round 8, so 25 rounds also cover the damage notices.
    r.damageTakenA = kTaken[i % std::size(kTaken)];
    r.damageTakenB = kTaken[(i + 3) % std::size(kTaken)];
    r.enduranceHintAfterA = "142.0", r.enduranceHintAfterB = "1.235E4";
    // B's ratio shows no number, so any count of knockdowns of A may go with it.
    r.stunA = "0.69", r.stunB = "1.0\t(KD)";
    // Totals run on through the bout, and each round stores the sum so far, as the reader checks a
    // round's totals against those before it. hisKnockdowns stays 0 because a stunA of "0.69"
    // allows no knockdown.
    totals.score += logged.score;
    totals.won += logged.won;
    totals.lost += logged.lost;
    totals.myKnockdowns += i % 7;
    r.totals = totals;
    p.rounds.push_back(r);
  }
  // Has to come after the loop: the damage of a round depends on the rounds before it, and the
  // hints on the last one.
  settle(p);
  return p;
}

// Compares field by field with EXPECT, so one failing run shows each field that differs instead of
// stopping at the first.
void expectSameRound(const AppliedRound& got, const AppliedRound& want) {
  EXPECT_EQ(got.number, want.number);
  EXPECT_EQ(got.decision, want.decision);
  const std::pair<double, double> numbers[] = {
      {got.enduranceBeforeA, want.enduranceBeforeA}, {got.enduranceBeforeB, want.enduranceBeforeB},
      {got.enduranceAfterA, want.enduranceAfterA},   {got.enduranceAfterB, want.enduranceAfterB},
      {got.damageTakenA, want.damageTakenA},         {got.damageTakenB, want.damageTakenB},
      {got.damageAfterA, want.damageAfterA},         {got.damageAfterB, want.damageAfterB}};
  // The bits are compared, not the values; a writer that turned -0.0 into 0 would pass a plain
  // comparison.
  for (auto [g, w] : numbers) EXPECT_EQ(bits(g), bits(w)) << g << " vs " << w;
  EXPECT_EQ(got.enduranceHintAfterA, want.enduranceHintAfterA);
  EXPECT_EQ(got.enduranceHintAfterB, want.enduranceHintAfterB);
  EXPECT_EQ(got.stunA, want.stunA);
  EXPECT_EQ(got.stunB, want.stunB);
  EXPECT_EQ(got.pointsA, want.pointsA);
  EXPECT_EQ(got.pointsB, want.pointsB);
  const BoutTotals& g = got.totals;
  const BoutTotals& w = want.totals;
  EXPECT_EQ(std::vector<int>({g.score, g.won, g.lost, g.myKnockdowns, g.hisKnockdowns}),
            std::vector<int>({w.score, w.won, w.lost, w.myKnockdowns, w.hisKnockdowns}));
  EXPECT_EQ(got.notices, want.notices);
}

void expectSamePlan(const BoutPlan& got, const BoutPlan& want) {
  EXPECT_EQ(got.sides[0], want.sides[0]);
  EXPECT_EQ(got.sides[1], want.sides[1]);
  EXPECT_EQ(got.rules, want.rules);
  EXPECT_EQ(got.weightAdvantage, want.weightAdvantage);
  // ASSERT leaves this helper before the loop can index past the shorter list. It does not end the
  // test that called it.
  ASSERT_EQ(got.rounds.size(), want.rounds.size());
  for (std::size_t i = 0; i < got.rounds.size(); ++i)
    expectSameRound(got.rounds[i], want.rounds[i]);
}

// For texts that must be read. A refusal is reported here with its message, and the plan is still
// returned, so the caller's comparison runs on whatever the decoder left in it.
BoutPlan decoded(const std::string& text) {
  BoutPlan p;
  const std::string error = decodeBoutPlan(text, p).message;
  EXPECT_EQ(error, "");
  return p;
}

TEST(BoutPlanFile, EveryFieldRoundTripsInEachRules) {
  for (Rules rules :
       {Rules::Standard, Rules::Professional, Rules::Amateur, Rules::BareKnuckles, Rules::EKO}) {
    // No rounds, a single one, and 25, the most a bout may have.
    for (int rounds : {0, 1, 25}) {
      BoutPlan want = fullPlan(rounds);
      // Changing the rules alone keeps the plan valid: the reader does not tie decisions to the
      // plan's rules. The knockout that adds its points to the score, for one, is read under
      // Standard too.
      want.rules = rules;
      expectSamePlan(decoded(encodeBoutPlan(want)), want);
    }
  }
  // The defaults, which are the window's start state, too.
  expectSamePlan(decoded(encodeBoutPlan(BoutPlan{})), BoutPlan{});
}

TEST(BoutPlanFile, DoublesRoundTripBitForBit) {
  // A fixed seed, so a failing value turns up again on the next run.
  std::mt19937_64 random(18);
  BoutPlan plan = fullPlan(25);
  for (int pass = 0; pass < 100; ++pass) {
    for (AppliedRound& r : plan.rounds) {
      // The damage after a round is the sum of these; it stays far from the double range's end.
      for (double* d : {&r.enduranceBeforeA, &r.enduranceBeforeB, &r.enduranceAfterA,
                        &r.enduranceAfterB, &r.damageTakenA, &r.damageTakenB}) {
        // The condition is negated so that NaN is drawn again too: NaN < 1e300 is false, while a
        // test for >= 1e300 would let it through. Even 25 rounds of nearly 1e300 add up to at most
        // 2.5e301, well below the largest double of about 1.8e308.
        do *d = fromBits(random());
        while (!(std::abs(*d) < 1e300));
      }
    }
    // The new damage makes the old sums, notices and hints wrong, and the decoder would refuse the
    // plan without this.
    settle(plan);
    const BoutPlan back = decoded(encodeBoutPlan(plan));
    ASSERT_EQ(back.rounds.size(), 25u);
    for (std::size_t i = 0; i < 25; ++i) expectSameRound(back.rounds[i], plan.rounds[i]);
    // Stops after the first pass that fails; up to a hundred passes of 25 rounds would otherwise
    // bury the first difference.
    if (HasFailure()) return;
  }
}

TEST(BoutPlanFile, WrittenAsMarkedCrLfText) {
  const std::string text = encodeBoutPlan(fullPlan(2));
  // rfind with position 0 can match only at the start, so this checks that the text begins with
  // the marker and the version, in that order.
  EXPECT_EQ(text.rfind("{\r\n  \"format\": \"pugnet-bout-plan\",\r\n  \"version\": 1,\r\n", 0), 0u)
      << text.substr(0, 80);
  EXPECT_EQ(text.substr(text.size() - 3), "}\r\n");
  for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1))
    ASSERT_EQ(text[i - 1], '\r') << i;
  // Read accepting LF alone, as every text file.
  std::string lf;
  // Dropping each CR loses no content, since JSON writes a CR inside a string as an escape.
  for (char ch : text)
    if (ch != '\r') lf += ch;
  expectSamePlan(decoded(lf), fullPlan(2));
}

// What a later version may add, or a person writing a plan by hand may write, is read.
TEST(BoutPlanFile, AcceptsUnknownMembersWholeNumbersAndOlderVersions) {
  Json j = Json::parse(encodeBoutPlan(fullPlan(2)));
  j["comment"] = "planned for the title bout";
  j["fighterA"]["nickname"] = "Kid";
  // The endurance before a round can be changed alone because nothing else in the plan is derived
  // from it. New damage taken would need new sums and hints as well.
  j["rounds"][0]["enduranceBeforeA"] = 100;  // a whole number where a double stands
  j["rounds"][1]["enduranceBeforeB"] = 1.5e300;
  BoutPlan want = fullPlan(2);
  want.rounds[0].enduranceBeforeA = 100;
  want.rounds[1].enduranceBeforeB = 1.5e300;
  expectSamePlan(decoded(j.dump()), want);
}

// One text the decoder must refuse: a label printed when the check fails, the whole text, and the
// exact reason expected.
struct Refused {
  const char* what;
  std::string text;
  std::string reason;
};

// Writes fullPlan(3), lets the edit change its JSON and gives the text back. Each call starts from
// a fresh plan, so cases do not affect one another, and settle is not run afterwards, so a changed
// value stays in conflict with the rest.
std::string edited(const std::function<void(Json&)>& edit) {
  Json j = Json::parse(encodeBoutPlan(fullPlan(3)));
  edit(j);
  return j.dump(1);
}

std::vector<Refused> refusals() {
  const std::string good = encodeBoutPlan(fullPlan(3));
  Json tooMany = Json::parse(encodeBoutPlan(fullPlan(25)));
  // Round 25 is copied and numbered 26, so its number is right. Its totals are not, as they repeat
  // those of round 25 although the decision adds -19; the expected message shows that the count is
  // checked before them.
  tooMany["rounds"].push_back(tooMany["rounds"][24]);
  tooMany["rounds"][25]["number"] = 26;
  // Unfinished as well as deep. The depth has to be noticed first, or the reason would be that the
  // file ends too early.
  std::string deep(200000, '[');
  // Edited as text because a JSON value cannot carry this number: 1e999 is beyond a double, and
  // the library writes an infinity as null. The first damageAfterA is replaced up to the comma
  // after it.
  std::string overflowing = good;
  const std::string key = "\"damageAfterA\": ";
  const std::size_t at = overflowing.find(key) + key.size();
  overflowing.replace(at, overflowing.find(',', at) - at, "1e999");
  // Byte positions count from 1: in {"format": pugnet} the p is byte 12. Indexes in rounds[...]
  // count from 0, so rounds[1] must have number 2. Some numbers would pass if narrowed before the
  // range check: a cut of 4294967296 is 2^32 and would become 0, a valid position, and version
  // 18446744073709551615 would become -1 as a signed number.
  return {
      {"empty", "", "the file is empty"},
      {"blank", " \r\n", "the file is empty"},
      {"binary", std::string("\x0e\0\0\0\x0c\0\0\0", 8), "it is not JSON text (error at byte 1)"},
      {"text", "Round 1: Fighter A wins round 10-9\r\n", "it is not JSON text (error at byte 1)"},
      {"bad token", "{\"format\": pugnet}", "it is not JSON text (error at byte 12)"},
      {"trailing", good + "x",
       "it is not JSON text (error at byte " + std::to_string(good.size() + 1) + ")"},
      {"truncated", good.substr(0, good.size() / 2), "the file ends before the bout plan does"},
      {"truncated at the end", good.substr(0, good.size() - 3),
       "the file ends before the bout plan does"},
      {"too deep", deep, "it is not a bout plan (nested too deep)"},
      {"an array", "[1, 2]", "it is not a bout plan"},
      {"a number", "17", "it is not a bout plan"},
      {"another program's JSON", "{\"name\": \"Kid\", \"version\": 1}", "it is not a bout plan"},
      {"wrong marker", edited([](Json& j) { j["format"] = "pugnet-fighter"; }),
       "it is not a bout plan"},
      {"marker of another type", edited([](Json& j) { j["format"] = 1; }), "it is not a bout plan"},
      {"newer version", edited([](Json& j) { j["version"] = 2; }),
       "it was written by a newer version of the calculator (bout plan version 2; this one reads "
       "versions up to 1)"},
      {"much newer version", edited([](Json& j) { j["version"] = 18446744073709551615u; }),
       "it was written by a newer version of the calculator (bout plan version "
       "18446744073709551615; this one reads versions up to 1)"},
      {"no version", edited([](Json& j) { j.erase("version"); }), "it has no valid format version"},
      {"version 0", edited([](Json& j) { j["version"] = 0; }), "it has no valid format version"},
      {"version as text", edited([](Json& j) { j["version"] = "1"; }),
       "it has no valid format version"},
      {"version 1.5", edited([](Json& j) { j["version"] = 1.5; }),
       "it has no valid format version"},
      {"no rules", edited([](Json& j) { j.erase("rules"); }), "rules is missing"},
      {"unknown rules", edited([](Json& j) { j["rules"] = "Olympic"; }),
       "rules \"Olympic\" must be Standard, Professional, Amateur, Bare Knuckles or EKO"},
      {"weight as number", edited([](Json& j) { j["weightAdvantage"] = 1; }),
       "weightAdvantage must be true or false"},
      {"no fighter B", edited([](Json& j) { j.erase("fighterB"); }), "fighterB is missing"},
      {"fighter as list", edited([](Json& j) { j["fighterA"] = Json::array(); }),
       "fighterA must be an object"},
      {"stat as number", edited([](Json& j) { j["fighterA"]["strength"] = 14; }),
       "fighterA.strength must be a text"},
      {"stat not a number", edited([](Json& j) { j["fighterB"]["speed"] = "fast"; }),
       "fighterB.speed \"fast\" must be a whole number of at least 1"},
      {"stat with decimals", edited([](Json& j) { j["fighterB"]["chin"] = "1.5"; }),
       "fighterB.chin \"1.5\" must be a whole number of at least 1"},
      {"stat below range", edited([](Json& j) { j["fighterA"]["defense"] = "0"; }),
       "fighterA.defense \"0\" must be a whole number of at least 1"},
      {"KP below range", edited([](Json& j) { j["fighterA"]["knockoutPower"] = "-1"; }),
       "fighterA.knockoutPower \"-1\" must be a whole number of at least 0"},
      {"height above range", edited([](Json& j) { j["fighterB"]["height"] = "26"; }),
       "fighterB.height \"26\" must be a whole number from -2 to 25"},
      {"rating beyond 32 bits", edited([](Json& j) { j["fighterA"]["rating"] = "2147483648"; }),
       "fighterA.rating \"2147483648\" must be a whole number"},
      {"list position as text", edited([](Json& j) { j["fighterA"]["style"] = "allout"; }),
       "fighterA.style must be a whole number"},
      {"style without selection", edited([](Json& j) { j["fighterA"]["style"] = -1; }),
       "fighterA.style -1 must be from 0 to 8"},
      {"target past the list", edited([](Json& j) { j["fighterB"]["target"] = 4; }),
       "fighterB.target 4 must be from 0 to 3"},
      {"build past the list", edited([](Json& j) { j["fighterB"]["build"] = 7; }),
       "fighterB.build 7 must be from -1 to 6"},
      {"cut huge", edited([](Json& j) { j["fighterB"]["cut"] = 4294967296; }),
       "fighterB.cut 4294967296 must be from -1 to 2"},
      {"endurance not a number", edited([](Json& j) { j["fighterA"]["endurance"] = ""; }),
       "fighterA.endurance \"\" must be a number above 0"},
      {"endurance spent", edited([](Json& j) { j["fighterB"]["endurance"] = "0.0"; }),
       "fighterB.endurance \"0.0\" must be a number above 0"},
      {"cheat as text", edited([](Json& j) { j["fighterB"]["cheat"] = "false"; }),
       "fighterB.cheat must be true or false"},
      {"damage with decimals", edited([](Json& j) { j["fighterA"]["damage"] = "12.6"; }),
       "fighterA.damage \"12.6\" must be a whole number"},
      {"damage hint not a number", edited([](Json& j) { j["fighterA"]["damageHint"] = "x"; }),
       "fighterA.damageHint \"x\" must be a number"},
      {"no rounds", edited([](Json& j) { j.erase("rounds"); }), "rounds is missing"},
      {"rounds as object", edited([](Json& j) { j["rounds"] = Json::object(); }),
       "rounds must be a list"},
      {"too many rounds", tooMany.dump(), "it holds 26 rounds; a bout has at most 25"},
      {"round as list", edited([](Json& j) { j["rounds"][1] = Json::array(); }),
       "rounds[1] must be an object"},
      {"round out of order", edited([](Json& j) { j["rounds"][1]["number"] = 3; }),
       "rounds[1].number 3 must be from 2 to 2"},
      {"round text missing", edited([](Json& j) { j["rounds"][2].erase("stunB"); }),
       "rounds[2].stunB is missing"},
      {"round number as text", edited([](Json& j) { j["rounds"][0]["damageTakenA"] = "7.4"; }),
       "rounds[0].damageTakenA must be a number"},
      {"round number null", edited([](Json& j) { j["rounds"][0]["enduranceAfterB"] = nullptr; }),
       "rounds[0].enduranceAfterB must be a number"},
      {"number overflowing", overflowing, "it holds a number beyond the double range"},
      {"totals as number", edited([](Json& j) { j["rounds"][0]["totals"] = 0; }),
       "rounds[0].totals must be an object"},
      {"total with decimals", edited([](Json& j) { j["rounds"][1]["totals"]["won"] = 1.5; }),
       "rounds[1].totals.won must be a whole number"},
      {"total beyond 32 bits",
       edited([](Json& j) { j["rounds"][1]["totals"]["score"] = 2147483648; }),
       "rounds[1].totals.score 2147483648 must be from -2147483648 to 2147483647"},
      {"notice as number", edited([](Json& j) { j["rounds"][1]["notices"][0] = 5; }),
       "rounds[1].notices[0] must be a text"},
  };
}

TEST(BoutPlanFile, RefusesWhatIsNoPlanAndLeavesTheResultUntouched) {
  for (const Refused& c : refusals()) {
    // Starts from two rounds while most of the refused texts come from three, so even a partly
    // copied result would show. A default plan could hide fields that were reset.
    BoutPlan out = fullPlan(2);
    EXPECT_EQ(decodeBoutPlan(c.text, out).message, c.reason) << c.what;
    expectSamePlan(out, fullPlan(2));
  }
}

// Rounds that no bout gives: each edit of fullPlan(3) is a contradiction the reader names.
TEST(BoutPlanFile, RefusesRoundsThatContradictEachOther) {
  // A string, so that the expected message can be joined together with +.
  const std::string enduranceNotice = kEnduranceNotice;
  // The unchanged plan has these values: scores -19, -4, -4; lost 1 from round 1 on; A's damage
  // 0.1, 0.43333333333333335, 0.4; B's damage 2.5 after round 3; an endurance notice in round 3
  // alone. An expected message names the first contradiction found, so an edit must not cause an
  // earlier one.
  const struct {
    const char* what;
    std::function<void(Json&)> edit;
    std::string reason;
  } cases[] = {
      {"made-up decision", [](Json& j) { j["rounds"][1]["decision"] = "Fighter Z wins by magic"; },
       "rounds[1].decision \"Fighter Z wins by magic\" is not a round decision"},
      {"Amateur score other than the points",
       [](Json& j) { j["rounds"][0]["decision"] = "Fighter B wins round 12-30"; },
       "rounds[0].decision \"Fighter B wins round 12-30\" does not fit pointsA \"12\" and pointsB "
       "\"31\""},
      {"Bare Knuckles tie with points", [](Json& j) { j["rounds"][2]["pointsA"] = "3"; },
       "rounds[2].decision \"Round is a 0-0 tie\" does not fit pointsA \"3\" and pointsB \"0\""},
      {"score off by one", [](Json& j) { j["rounds"][0]["totals"]["score"] = -18; },
       "rounds[0].totals.score -18 must be -19 (0 before it, and \"Fighter B wins round 12-31\" "
       "adds -19)"},
      // A knockout scores nothing, or the points under the Amateur rules.
      {"knockout score of no rules", [](Json& j) { j["rounds"][1]["totals"]["score"] = -3; },
       "rounds[1].totals.score -3 must be -19 or -4 (-19 before it, and \"Fighter A wins fight by "
       "KO\" adds 0 or 15)"},
      {"round won by a knockout", [](Json& j) { j["rounds"][1]["totals"]["won"] = 1; },
       "rounds[1].totals.won 1 must be 0 (0 before it, and \"Fighter A wins fight by KO\" adds 0)"},
      {"total dropped after a tie", [](Json& j) { j["rounds"][2]["totals"]["lost"] = 0; },
       "rounds[2].totals.lost 0 must be 1 (1 before it, and \"Round is a 0-0 tie\" adds 0)"},
      {"knockdowns of a low ratio", [](Json& j) { j["rounds"][0]["totals"]["hisKnockdowns"] = 1; },
       "rounds[0].totals.hisKnockdowns 1 must be 0 (0 before it, and stunA \"0.69\" adds 0)"},
      {"knockdowns of a ratio on a band's edge", [](Json& j) { j["rounds"][0]["stunA"] = "2.44"; },
       "rounds[0].totals.hisKnockdowns 0 must be 4 or 5 (0 before it, and stunA \"2.44\" adds 4 or "
       "5)"},
      {"damage after not the sum", [](Json& j) { j["rounds"][0]["damageAfterA"] = 7.5; },
       "rounds[0].damageAfterA 7.5 must be 0.1 (0 before it and 0.1 taken)"},
      // The next round adds to the damage as the field shows it, not to the exact sum.
      {"damage added to the exact sum",
       [](Json& j) { j["rounds"][2]["damageAfterA"] = 0.43333333333333335; },
       "rounds[2].damageAfterA 0.43333333333333335 must be 0.4 (0.4 before it and -0 taken)"},
      {"damage no field holds",
       [](Json& j) {
         // Taken and after are changed together, so the sum 0 + DBL_MAX still holds and only the
         // size of the result is left to refuse.
         j["rounds"][0]["damageTakenB"] = DBL_MAX;
         j["rounds"][0]["damageAfterB"] = DBL_MAX;
       },
       "rounds[0].damageAfterB 1.7976931348623157e+308 is more than a damage field holds"},
      {"damage field apart from the rounds", [](Json& j) { j["fighterA"]["damageHint"] = "12.6"; },
       "fighterA.damageHint \"12.6\" must be 0.4, the damage after the last round"},
      {"damage before the first round",
       [](Json& j) {
         // With the rounds gone both hints must be 0. A's is set right so that the message is
         // about B's, which is still 2.5.
         j["rounds"] = Json::array();
         j["fighterA"]["damageHint"] = "0.0";
       },
       "fighterB.damageHint \"2.5\" must be 0 before the first round"},
      {"unknown notice", [](Json& j) { j["rounds"][0]["notices"] = {"Bout ends."}; },
       "rounds[0].notices[0] \"Bout ends.\" is not a stoppage notice"},
      {"damage notice without the damage",
       [](Json& j) { j["rounds"][0]["notices"] = {kDamageNoticeA}; },
       "rounds[0].notices[0] \"Fighter A has taken 50 damage. Bout ends in TKO.\" needs a "
       "damageAfterA of at least 50"},
      {"endurance notice with endurance left",
       [](Json& j) { j["rounds"][1]["notices"] = {kEnduranceNotice}; },
       "rounds[1].notices[0] \"Not enough endurance. Bout ends in TKO.\" needs an enduranceAfterA "
       "or enduranceAfterB of 0 or less"},
      {"exhausted without the notice", [](Json& j) { j["rounds"][2]["notices"] = Json::array(); },
       "rounds[2].notices must hold \"Not enough endurance. Bout ends in TKO.\" after "
       "enduranceAfterA 1.7976931348623157e+308 and enduranceAfterB -1.7976931348623157e+308"},
      {"notice repeated",
       [](Json& j) {
         // The first copy is correct, as B's endurance is spent in round 3; only the second is
         // refused.
         j["rounds"][2]["notices"] = {kEnduranceNotice, kEnduranceNotice};
       },
       "rounds[2].notices[1] \"" + enduranceNotice + "\" is repeated or out of order"},
      {"notices out of order",
       [](Json& j) {
         // B has just 2.5 damage here, so the second notice lacks its cause too. The message
         // expected is the one about order, so that check comes first.
         j["rounds"][2]["notices"] = {kEnduranceNotice, kDamageNoticeB};
       },
       "rounds[2].notices[1] \"Fighter B has taken 50 damage. Bout ends in TKO.\" is repeated or "
       "out of order"},
  };
  for (const auto& c : cases) {
    BoutPlan out = fullPlan(2);
    EXPECT_EQ(decodeBoutPlan(edited(c.edit), out).message, c.reason) << c.what;
    expectSamePlan(out, fullPlan(2));
  }
  // What Back to the start writes, and no plan changed at all.
  BoutPlan out;
  // The hints are written once as "0.0" and once as "0": the reader compares their value with 0,
  // not their text.
  EXPECT_EQ(decodeBoutPlan(edited([](Json& j) {
                             j["rounds"] = Json::array();
                             j["fighterA"]["damageHint"] = "0.0";
                             j["fighterB"]["damageHint"] = "0";
                           }),
                           out)
                .message,
            "");
  // The control for the cases above: parsing a plan and writing it again with another layout is
  // accepted, so the refusals come from the edits.
  EXPECT_EQ(decodeBoutPlan(edited([](Json&) {}), out).message, "");
}

TEST(BoutPlanFile, FileWrittenReadAndRefusedByName) {
  TestFolder dir;
  const std::string path = dir / "title.pugbout";
  ASSERT_EQ(writeBoutPlanFile(path, fullPlan(4)).message, "");
  // The bytes on disk equal the encoded text, so writing adds no mark and does not translate the
  // CR LF line ends a second time.
  EXPECT_EQ(readBytes(path), encodeBoutPlan(fullPlan(4)));
  BoutPlan read;
  ASSERT_EQ(readBoutPlanFile(path, read).message, "");
  expectSamePlan(read, fullPlan(4));

  // Refusals name the file; the plan passed in stays as it was.
  writeBytes(dir / "half.pugbout", encodeBoutPlan(fullPlan(4)).substr(0, 500));
  // One byte over the limit and nothing but spaces. Within the limit such a file would be refused
  // as empty, so the message shows that the size is checked before the content.
  writeBytes(dir / "huge.pugbout", std::string(kMaxBoutPlanSize + 1, ' '));
  const std::pair<std::string, std::string> cases[] = {
      {dir / "half.pugbout",
       "Cannot open \"" + dir / "half.pugbout" + "\": the file ends before the bout plan does."},
      {dir / "huge.pugbout", "Cannot open \"" + dir / "huge.pugbout" +
                                 "\": it holds 1048577 bytes, far more than a bout plan (at most "
                                 "1048576)."},
  };
  // The file reader puts the decoder's bare reason into a sentence with the path in it, so the
  // whole message is compared here.
  for (const auto& [name, message] : cases) {
    BoutPlan out = fullPlan(1);
    EXPECT_EQ(readBoutPlanFile(name, out).message, message);
    expectSamePlan(out, fullPlan(1));
  }
  // A missing file or a folder is reported as every other read reports it.
  BoutPlan out;
  // Only the presence of a message is checked for these two, not its wording.
  EXPECT_NE(readBoutPlanFile(dir / "missing.pugbout", out).message, "");
  EXPECT_NE(readBoutPlanFile(dir.path(), out).message, "");
}

}  // namespace
