/*
 * Turns a fighter's stats, status and AP loss into a list of advice lines by running fixed
 * threshold rules. The rounded weight and the status are worked out once and handed to each rule
 * group, which appends to one shared vector, so the order of the calls is the order of the text.
 * Most groups pick their limits by a career band taken from the status, and some also by weight.
 */
#include "engine/analysis/advice.h"

#include <algorithm>

#include "base/numbers.h"
#include "engine/bout/profile.h"

namespace {

enum class Band { Early, Middle, Late };

// Both limits belong to the lower band: 13 is Early, 14 to 20 Middle, 21 and up Late.
Band statusBand(int status) {
  if (status <= 13) return Band::Early;
  if (status <= 20) return Band::Middle;
  return Band::Late;
}

void heavy(const Fighter& f, long long w, std::vector<std::string>& out) {
  if ((w > 380 && f.agility >= 9) || (w > 320 && f.agility >= 12)) out.push_back("-Too heavy.");
}

// at most one line: the first row that holds.
void apLossAdvice(int v, int status, std::vector<std::string>& out) {
  // Order matters: the third test is reached with a loss of 2 only from status 28 up. A loss of 1
  // from status 20 up, or none, adds nothing.
  if (v >= 3) {
    out.push_back("-Too many APs lost. Will never win a WT.");
  } else if (v == 2 && status < 28) {
    out.push_back("-Too many APs lost. Cannot win a WT.");
  } else if (v == 2) {
    out.push_back("-Too many APs lost. Will find it very difficult to win WTs.");
  } else if (v == 1 && status < 20) {
    out.push_back("-AP loss too early in career. Will find it very difficult to win WTs.");
  }
}

void speedAdvice(const Fighter& f, long long w, int status, std::vector<std::string>& out) {
  const Band b = statusBand(status);
  if (f.speed < 10 && w < 230 && b == Band::Early)
    out.push_back("-SPD is too low. Should have at least 10.");
  if (f.speed < 7 && w >= 230 && b == Band::Early)
    out.push_back("-SPD is too low. Should have at least 7.");
  if (f.speed < 15 && b == Band::Middle) out.push_back("-SPD is too low. Should have at least 15.");
  if (f.speed < 17 && b == Band::Late) out.push_back("-SPD is too low. Should have at least 17.");
  // The upper limits switch at status 20 itself, which the bands still count as Middle. A speed of
  // 25 is too high at status 19 but passes at 20.
  if (f.speed > 23 && status < 20) out.push_back("-SPD is too high. 20 is plenty.");
  if (f.speed > 30 && status >= 20) out.push_back("-SPD is too high. 27 is plenty.");
}

void conditioning(const Fighter& f, long long w, int status, std::vector<std::string>& out) {
  const Band b = statusBand(status);
  if (w >= 205) {
    if (f.conditioning < 14 && f.knockoutPower < 4 && b == Band::Early)
      out.push_back("-CND is too low. Should have 14-15.");
    if (f.conditioning < 15 && f.knockoutPower < 5 && b == Band::Middle)
      out.push_back("-CND is too low. Should have about 16.");
    if (f.conditioning < 16 && f.knockoutPower < 6 && b == Band::Late)
      out.push_back("-CND is too low. Should have about 17.");
    // Leaving here keeps the lighter fighters' limits, including both "too high" rules, from
    // applying at 205 and above.
    return;
  }
  if (f.conditioning < 14 && f.knockoutPower < 3 && b == Band::Early)
    out.push_back("-CND is too low. Should have 14-16.");
  if (f.conditioning < 16 && f.knockoutPower < 4 && b == Band::Middle)
    out.push_back("-CND is too low. Should have about 17.");
  if (f.conditioning < 17 && f.knockoutPower < 5 && b == Band::Late)
    out.push_back("-CND is too low. Should have about 18.");
  // These two split at status 16, inside the Middle band, so they test the status directly.
  if (f.conditioning > 16 && f.knockoutPower < 4 && status < 16)
    out.push_back("-CND is too high. Should have 15-16.");
  if (f.conditioning > 18 && f.knockoutPower < 4 && status >= 16)
    out.push_back("-CND is too high. Should have 16-17.");
}

std::string aboutLine(long long chin) {
  return "-CHN is too low. Should have about " + toText(chin) + ".";
}

void chin(const Fighter& f, long long w, int status, std::vector<std::string>& out) {
  const Band b = statusBand(status);
  if (w >= 205) {
    // Heavier fighters need less chin: one point less per 40 pounds above 200.
    const double m = std::min(Ext(w - 200) / 40, 300.0_x);
    // At weight 240 m is 1, so an Early fighter is warned below chin 10 and told about 11; the
    // advised figure is one above the limit before rounding.
    if (f.chin < 11 - Ext(m) && b == Band::Early)
      out.push_back(aboutLine(roundHalfEven(12 - Ext(m))));
    if (f.chin < 12 - Ext(m) && b == Band::Middle)
      out.push_back(aboutLine(roundHalfEven(13 - Ext(m))));
    if (f.chin < 13 - Ext(m) && b == Band::Late)
      out.push_back(aboutLine(roundHalfEven(14 - Ext(m))));
    if (w < 250 && f.chin > 15 && f.knockoutPower < 6)
      out.push_back("-CHN is too high. 14 is plenty.");
    if (w >= 250 && f.chin > 14 && f.knockoutPower < 4)
      out.push_back("-CHN is too high. 13 is plenty.");
    if (w >= 250 && f.chin > 17 && f.knockoutPower >= 4)
      out.push_back("-CHN is too high. 16 is plenty.");
    return;
  }
  if (f.chin < 9 && f.knockoutPower < 2 && b == Band::Early)
    out.push_back("-CHN is too low. Should have 9-10.");
  if (f.chin < 10 && f.knockoutPower < 2 && b == Band::Middle)
    out.push_back("-CHN is too low. Should have 10-11.");
  if (f.chin < 10 && f.knockoutPower < 2 && b == Band::Late)
    out.push_back("-CHN is too low. Should have about 11.");
  // The limit rises by half a point per point of knockout power. With power 5 a chin below 12.5 is
  // too low, and 13.5 is cut to an advised 13. Below status 16 such a fighter gets no low-chin
  // line.
  if (f.chin < Ext(f.knockoutPower) / 2 + 10 && f.knockoutPower >= 2 && status >= 16)
    out.push_back(aboutLine(truncTowardZero(Ext(f.knockoutPower) / 2 + 11)));
  if (f.chin > 12 && f.knockoutPower < 2) out.push_back("-CHN is too high. 11 is plenty.");
}

}  // namespace

// Taking off just under a half makes rounding act nearly as a floor while whole weights keep their
// value: 204.9 gives 204 and 205 gives 205, which decides the side of the 205 limit.
long long analysisWeight(const Fighter& f) { return roundHalfEven(Ext(maxWeight(f)) - 0.49999_x); }

// The result is empty when no rule fires.
std::vector<std::string> adviceLines(const Fighter& f, int apLoss) {
  const long long w = analysisWeight(f);
  const int status = f.status;
  std::vector<std::string> out;
  heavy(f, w, out);
  apLossAdvice(apLoss, status, out);
  speedAdvice(f, w, status, out);
  conditioning(f, w, status, out);
  chin(f, w, status, out);
  return out;
}
