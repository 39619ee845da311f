/*
 * Reads the outcome of a bout from its list of applied rounds. boutSummary checks the last round
 * for a knockout, then for stoppage notices, and only then compares the cards that cardTotals adds
 * up over the whole list. Decisions and notices are recognised by their exact text, so the wording
 * here and where they are produced must change together.
 */
#include "engine/bout/bout_summary.h"

#include <algorithm>
#include <cstdint>

#include "base/numbers.h"

int knockoutWinner(const std::string& decision) {
  if (decision == "Fighter A wins fight by KO") return 1;
  if (decision == "Fighter B wins fight by KO") return 2;
  return 0;
}

bool endsBout(const AppliedRound& round) {
  return knockoutWinner(round.decision) != 0 || !round.notices.empty();
}

namespace {

int pointsOf(const std::string& text) {
  int32_t v = 0;
  // A points text that is no whole number counts as 0 instead of failing the whole card.
  return tryParseInt(text, v) ? v : 0;
}

}  // namespace

std::pair<long long, long long> cardTotals(const std::vector<AppliedRound>& rounds, Rules rules) {
  long long a = 0, b = 0;
  int before = 0;
  for (const AppliedRound& r : rounds) {
    // Recovers the round's own score from the running total: totals of 1, 3 and 2 give +1, +2 and
    // -1. The list must therefore start with the bout's first round and be in order.
    const int score = r.totals.score - before;
    before = r.totals.score;
    switch (rules) {
      case Rules::Amateur:
        a += pointsOf(r.pointsA);
        b += pointsOf(r.pointsB);
        break;
      case Rules::BareKnuckles:
        a += score > 0 ? score : 0;
        b += score < 0 ? -score : 0;
        break;
      default:
        // A positive score favours A: +2 gives A 10 and B 8, -1 gives A 9 and B 10, and 0 gives
        // both 10.
        a += 10 - std::max(0, -score);
        b += 10 - std::max(0, score);
        break;
    }
  }
  return {a, b};
}

std::string boutSummary(const std::vector<AppliedRound>& rounds, Rules rules) {
  if (rounds.empty()) return "";
  const AppliedRound& last = rounds.back();
  const std::string round = toText(static_cast<long long>(rounds.size()));
  // Tested before the notices, so a knockout in a round that also raised a stoppage notice is
  // reported as the knockout.
  if (const int winner = knockoutWinner(last.decision))
    return std::string("Fighter ") + (winner == 1 ? "A" : "B") + " wins by KO in round " + round;
  if (!last.notices.empty()) {
    bool stoppedA = false, stoppedB = false;
    for (const std::string& n : last.notices) {
      if (n == kDamageNoticeA) stoppedA = true;
      if (n == kDamageNoticeB) stoppedB = true;
      if (n == kEnduranceNotice) {
        // The endurance notice names nobody, so the side is found with the same greater-than-zero
        // test that applyRound used to raise it.
        stoppedA = stoppedA || !(last.enduranceAfterA > 0);
        stoppedB = stoppedB || !(last.enduranceAfterB > 0);
      }
    }
    // Fighter A is also the fallback when no notice marked a side.
    const std::string who = stoppedA && stoppedB ? "Both fighters"
                            : stoppedB           ? "Fighter B"
                                                 : "Fighter A";
    return who + " stopped by TKO in round " + round;
  }
  // The winner's card first, as a result is read out.
  const auto [a, b] = cardTotals(rounds, rules);
  const std::string after = " after " + round + " rounds: ";
  if (a == b) return "Draw" + after + toText(a) + "-" + toText(b);
  return std::string("Fighter ") + (a > b ? "A" : "B") + " wins on points" + after +
         toText(std::max(a, b)) + "-" + toText(std::min(a, b));
}
