#pragma once
#include <string>

#include "base/errors.h"
#include "engine/bout/records.h"

// The stun rating takes the square root of a product with AGL + CHN - 10, which has no value
// for a fighter whose AGL and CHN add up to less than 10. Reported like any arithmetic failure
// the program reports, with a message that names the cause.
struct StunRatingError : FloatError {
  StunRatingError();
};
inline constexpr const char* kStunRatingMessage =
    "The stun rating cannot be computed for this fighter: AGL + CHN is below 10.";

// The fighter analysis: type, ratings and advice, lines separated by a single carriage return.
// apLoss is the AP loss the round calculation last showed for the fighter. Throws
// StunRatingError as above, and FloatError for stats outside the input fields' ranges that
// leave a rating without a value.
std::string analyseFighter(const Fighter& f, int apLoss);
