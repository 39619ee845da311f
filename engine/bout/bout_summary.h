#pragma once
// How a bout ends: the stoppages Apply announces and the one line that sums up a bout played
// out to its end.
#include <string>
#include <utility>
#include <vector>

#include "engine/bout/applied_round.h"
#include "engine/bout/records.h"

// The stoppages announced after a round. They end nothing: the round still counts.
inline constexpr const char* kDamageNoticeA = "Fighter A has taken 50 damage. Bout ends in TKO.";
inline constexpr const char* kDamageNoticeB = "Fighter B has taken 50 damage. Bout ends in TKO.";
inline constexpr const char* kEnduranceNotice = "Not enough endurance. Bout ends in TKO.";

// 1 or 2 when the decision text is a knockout won by Fighter A or B, otherwise 0.
int knockoutWinner(const std::string& decision);

// True when the round ends the bout: a knockout decision or a stoppage notice.
bool endsBout(const AppliedRound& round);

// The judges' cards over every round, A first: 10-point must under Standard, Professional and
// EKO (the loser gets 10 less the round's score), the punch points under Amateur, a point per
// round won under Bare Knuckles. The difference of the two is always the running score.
std::pair<long long, long long> cardTotals(const std::vector<AppliedRound>& rounds, Rules rules);

// The bout's outcome read from its last round: "Fighter B wins by KO in round 9", "Fighter A
// stopped by TKO in round 4", "Both fighters stopped by TKO in round 4", otherwise from the
// cards, the winner's first: "Fighter A wins on points after 25 rounds: 238-231", "Draw after
// 25 rounds: 240-240". Empty when no round was applied.
std::string boutSummary(const std::vector<AppliedRound>& rounds, Rules rules);
