/*
 * Checks a fighter's stats against limits that depend on weight, career status and other stats,
 * and collects a line of advice for each limit broken. AdviceLines works out the whole-pound
 * weight once and hands it, with the status, to the checks that need it. The checks share nothing
 * but the output list and only append to it, so their call order is the order of the advice. A
 * fighter who breaks no limit gets an empty list.
 */
#include "analysis/advice.h"

#include <algorithm>

#include "model/bout.h"
#include "model/numbers.h"

namespace {

enum class Band { Early, Middle, Late };

// The bands meet without gaps: up to 13, 14 to 20, and 21 upwards. Some checks below split at
// other status values instead.
Band StatusBand(int status) {
  if (status <= 13) return Band::Early;
  if (status <= 20) return Band::Middle;
  return Band::Late;
}

// Agility lowers the weight allowed: AGL 9 to 11 is reported above 380 pounds, AGL 12 or more
// already above 320.
void Heavy(const TFighter& f, long long w, std::vector<std::string>& out) {
  if ((w > 380 && f.AGL >= 9) || (w > 320 && f.AGL >= 12)) out.push_back("-Too heavy.");
}

// At most one line: the first row that holds.
void ApLossAdvice(int v, int status, std::vector<std::string>& out) {
  if (v >= 3) {
    out.push_back("-Too many APs lost. Will never win a WT.");
  } else if (v == 2 && status < 28) {
    out.push_back("-Too many APs lost. Cannot win a WT.");
  } else if (v == 2) {
    out.push_back("-Too many APs lost. Will find it very difficult to win WTs.");
  } else if (v == 1 && status < 20) {
    // One lost AP at status 20 or later gives no line, and neither does a loss of zero.
    out.push_back("-AP loss too early in career. Will find it very difficult to win WTs.");
  }
}

void Speed(const TFighter& f, long long w, int status, std::vector<std::string>& out) {
  const Band b = StatusBand(status);
  if (f.SPD < 10 && w < 230 && b == Band::Early)
    out.push_back("-SPD is too low. Should have at least 10.");
  if (f.SPD < 7 && w >= 230 && b == Band::Early)
    out.push_back("-SPD is too low. Should have at least 7.");
  if (f.SPD < 15 && b == Band::Middle) out.push_back("-SPD is too low. Should have at least 15.");
  if (f.SPD < 17 && b == Band::Late) out.push_back("-SPD is too low. Should have at least 17.");
  // The upper limits split at status 20, not at a band edge: SPD 25 is reported at status 19 but
  // accepted at 20, although both are in the middle band.
  if (f.SPD > 23 && status < 20) out.push_back("-SPD is too high. 20 is plenty.");
  if (f.SPD > 30 && status >= 20) out.push_back("-SPD is too high. 27 is plenty.");
}

// A high enough KP excuses low CON, and the KP needed rises with the band.
void Conditioning(const TFighter& f, long long w, int status, std::vector<std::string>& out) {
  const Band b = StatusBand(status);
  if (w >= 205) {
    if (f.CON < 14 && f.KP < 4 && b == Band::Early)
      out.push_back("-CND is too low. Should have 14-15.");
    if (f.CON < 15 && f.KP < 5 && b == Band::Middle)
      out.push_back("-CND is too low. Should have about 16.");
    if (f.CON < 16 && f.KP < 6 && b == Band::Late)
      out.push_back("-CND is too low. Should have about 17.");
    // From 205 pounds up, high CON is never reported; the upper limits below are for lighter
    // fighters.
    return;
  }
  if (f.CON < 14 && f.KP < 3 && b == Band::Early)
    out.push_back("-CND is too low. Should have 14-16.");
  if (f.CON < 16 && f.KP < 4 && b == Band::Middle)
    out.push_back("-CND is too low. Should have about 17.");
  if (f.CON < 17 && f.KP < 5 && b == Band::Late)
    out.push_back("-CND is too low. Should have about 18.");
  if (f.CON > 16 && f.KP < 4 && status < 16) out.push_back("-CND is too high. Should have 15-16.");
  if (f.CON > 18 && f.KP < 4 && status >= 16) out.push_back("-CND is too high. Should have 16-17.");
}

std::string AboutLine(long long chin) {
  return "-CHN is too low. Should have about " + IntToStr(chin) + ".";
}

void Chin(const TFighter& f, long long w, int status, std::vector<std::string>& out) {
  const Band b = StatusBand(status);
  if (w >= 205) {
    // Heavier fighters need less chin: one point less per 40 pounds above 200.
    const double m = std::min(Ext(w - 200) / 40, 300.0L);
    // At 240 pounds m is 1, so an early fighter is reported below CHN 10 and told to have about
    // 11.
    if (f.CHN < 11 - Ext(m) && b == Band::Early) out.push_back(AboutLine(Round(12 - Ext(m))));
    if (f.CHN < 12 - Ext(m) && b == Band::Middle) out.push_back(AboutLine(Round(13 - Ext(m))));
    if (f.CHN < 13 - Ext(m) && b == Band::Late) out.push_back(AboutLine(Round(14 - Ext(m))));
    if (w < 250 && f.CHN > 15 && f.KP < 6) out.push_back("-CHN is too high. 14 is plenty.");
    if (w >= 250 && f.CHN > 14 && f.KP < 4) out.push_back("-CHN is too high. 13 is plenty.");
    if (w >= 250 && f.CHN > 17 && f.KP >= 4) out.push_back("-CHN is too high. 16 is plenty.");
    return;
  }
  // Below 205 pounds these three rows cover KP under 2. With KP 2 or more, low chin is reported
  // only from status 16, by the KP formula below.
  if (f.CHN < 9 && f.KP < 2 && b == Band::Early)
    out.push_back("-CHN is too low. Should have 9-10.");
  if (f.CHN < 10 && f.KP < 2 && b == Band::Middle)
    out.push_back("-CHN is too low. Should have 10-11.");
  if (f.CHN < 10 && f.KP < 2 && b == Band::Late)
    out.push_back("-CHN is too low. Should have about 11.");
  // KP 5 sets the limit at 12.5, and Trunc(13.5) suggests 13.
  if (f.CHN < Ext(f.KP) / 2 + 10 && f.KP >= 2 && status >= 16)
    out.push_back(AboutLine(Trunc(Ext(f.KP) / 2 + 11)));
  if (f.CHN > 12 && f.KP < 2) out.push_back("-CHN is too high. 11 is plenty.");
}

}  // namespace

// Taking off slightly less than a half keeps whole weights clear of a rounding tie: 200 becomes
// 199.50001 and rounds back to 200, while 200.7 becomes 200.20001 and also gives 200.
long long AnalysisWeight(const TFighter& f) { return Round(Ext(MaxWeight(f)) - 0.49999L); }

std::vector<std::string> AdviceLines(const TFighter& f, int apLoss) {
  const long long w = AnalysisWeight(f);
  const int status = f.status;
  std::vector<std::string> out;
  Heavy(f, w, out);
  ApLossAdvice(apLoss, status, out);
  Speed(f, w, status, out);
  Conditioning(f, w, status, out);
  Chin(f, w, status, out);
  return out;
}
