// The tactic advisor's searches. Every candidate gets the arithmetic of a fresh evaluation; what
// is hoisted out of the candidate loops is only what is bit-identical to computing it inside: the
// fatigue weights and the rating term per run; per line (style, AGG, POW) the effective records,
// the fatigue and the damage formulas, which read no target; and formula values kept with the
// exact bits of their inputs (Memo). Punches are counted only where the scores can decide.
#include "engine/advisor/search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "base/bit_cast.h"
#include "base/numbers.h"
#include "engine/bout/derived.h"
#include "engine/bout/profile.h"
#include "engine/bout/round_steps.h"
#include "engine/bout/styles.h"

namespace {

constexpr std::array<Target, 3> kSearchTargets{Target::Opportunity, Target::Head, Target::Body};

// The advisor's own target factors: cuts weigh 0.8 on both, unlike the round's 0.9.
TargetFactors advisorTargetFactors(Target target) { return targetFactors(target, 0.8); }

// The unrounded maximum weight, unlike the round's fatigue weight, which starts from its whole
// part.
double advisorFatigueWeight(const Fighter& f) {
  const double w = maxWeight(f);
  return std::max(Ext(w) * (1 - (Ext(f.conditioning) + 2) * 0.0025_x), 200.0_x);
}

// What no candidate of a run changes.
struct Run {
  const Fighter& advised;
  const Fighter& opponent;
  double eOwn, eOpp;
  double wX, wY;  // fatigue weights
  double K;       // rating term

  Run(const Fighter& a, const Fighter& o, double own, double opp)
      : advised(a),
        opponent(o),
        eOwn(own),
        eOpp(opp),
        wX(advisorFatigueWeight(a)),
        wY(advisorFatigueWeight(o)),
        K(ratingTerm(a.rating, o.rating)) {}
};

// The effective records of one evaluation: P and R the advised fighter's, Q and H the
// opponent's, after both styles, the height step and the agility floors.
struct Work {
  Fighter P, Q;
  Tactics R, H;
};

Work prepare(const Run& run, const Tactics& line, const Tactics& opp) {
  Work w{run.advised, run.opponent, line, opp};
  applyStyleEffects(run.advised, run.opponent, w.P, w.Q, line, opp, w.R, w.H);
  applyStyleEffects(run.opponent, run.advised, w.Q, w.P, opp, line, w.H, w.R);
  applyHeightStep(w.P, w.Q);
  applyAgilityFloor(w.P);
  applyAgilityFloor(w.Q);
  return w;
}

bool tiring(Style style) { return style == Style::Ring || style == Style::Feint; }

// Fatigue of one fighter: its ring or feint point stands outside the maximum.
double fatigue(double base, const Tactics& eff, const Fighter& f, double w) {
  return Ext(base) + std::max(Ext(eff.aggression) + Ext(eff.power) / 2 - Ext(f.conditioning) / 2 +
                                  (Ext(w) - 200) / 10,
                              0.0_x);
}

long long score(const LandedPunches& p) { return punchPoints(p.power, p.rights, p.jabs); }

// With finite hit fractions and ordinary tactics no rounding of landedPunches can fail.
bool countingCannotFail(const Tactics& t, double h, double j) {
  return std::isfinite(h) && std::isfinite(j) && std::fabs(t.aggression) < 1e15 &&
         std::fabs(t.power) < 1e15;
}

// A pure formula's results kept with the exact bits of every input it reads: a repeat with the
// same inputs gives the same bits without the work.
template <std::size_t N, typename V>
class Memo {
 public:
  template <typename Compute>
  V get(const std::array<double, N>& inputs, Compute&& compute) {
    std::array<uint64_t, N> key;
    for (std::size_t i = 0; i < N; ++i) key[i] = pug::bitCast<uint64_t>(inputs[i]);
    if (!set_ || key != key_) {
      value_ = compute();
      key_ = key;
      set_ = true;
    }
    return value_;
  }

 private:
  bool set_ = false;
  std::array<uint64_t, N> key_{};
  V value_{};
};

template <std::size_t N, typename V, typename Compute>
V remember(Memo<N, V>* memo, const std::array<double, N>& inputs, Compute&& compute) {
  return memo ? memo->get(inputs, compute) : compute();
}

struct Hits {
  double hit, jab;
};

struct Damage {
  double stun, endurance;
};

// Within a style, what the opponent deals and the hit fractions change with the candidate's DEF
// alone (and its AGG where a clinch ties them), so a run keeps them by DEF.
struct RunMemos {
  static constexpr int kSlots = 19;  // DEF 1..18
  // hitChanceStandard reads both DEF values, the attacker's target, s, g and K.
  std::array<std::array<Memo<4, Hits>, 3>, kSlots> ownHits;
  std::array<Memo<5, Hits>, kSlots> oppHits;
  // The opponent's stunDamage and enduranceDamage read its SPD, STR, KP, AGG and POW and the
  // advised fighter's AGL, CHN and DEF.
  std::array<Memo<8, Damage>, kSlots> oppDamage;
  // landedPunches reads AGG and POW.
  std::array<std::array<Memo<5, LandedPunches>, 2>, kSlots> oppPunches;
};

// One target's evaluation, before the punches are counted.
struct Rated {
  double efficiency;
  double kX, kY;
  double hX, jX, hY, jY;
};

// A candidate line (style, AGG, POW, DEF) against the opponent's line: everything that no target
// changes is worked out once, then Rate and Count give each target's evaluation.
class LineRating {
 public:
  LineRating(const Run& run, const Tactics& line, const Tactics& opp, RunMemos* memos)
      : run_(run), w_(prepare(run, line, opp)) {
    const int def = static_cast<int>(line.defense);
    slot_ = def == line.defense && def >= 1 && def < RunMemos::kSlots ? def : -1;
    memos_ = slot_ >= 0 ? memos : nullptr;

    if (tiring(line.style)) fX_ = fX_ + 1;
    if (tiring(opp.style)) fY_ = fY_ + 1;
    const DamageMultipliers m = styleDamageMultipliers(line.style, opp.style, false);
    mX_ = m.a;
    mY_ = m.b;
    fX_ = fatigue(fX_, w_.R, run.advised, run.wX);
    fY_ = fatigue(fY_, w_.H, run.opponent, run.wY);

    const Fighter &P = w_.P, &Q = w_.Q;
    const Tactics &R = w_.R, &H = w_.H;
    stunX_ = stunDamage(P, Q, R, H, run.eOwn, run.eOpp);
    enduranceX_ = enduranceDamage(P, Q, R, H, run.eOwn, run.eOpp);
    oppDamage_ = remember(
        memos_ ? &memos_->oppDamage[slot_] : nullptr,
        {Q.speed, Q.strength, Q.knockoutPower, H.aggression, H.power, P.agility, P.chin, R.defense},
        [&] {
          return Damage{stunDamage(Q, P, H, R, run.eOpp, run.eOwn),
                        enduranceDamage(Q, P, H, R, run.eOpp, run.eOwn)};
        });
    jabSpeedX_ = 1.5_x * P.speed;
    oppHits_ =
        remember(memos_ ? &memos_->oppHits[slot_] : nullptr,
                 {H.defense, R.defense, static_cast<double>(H.target), Q.speed, P.agility}, [&] {
                   const double jabSpeedY = 1.5_x * Q.speed;
                   return Hits{hitChanceStandard(H, R, Q.speed, P.agility, run.K),
                               hitChanceStandard(H, R, jabSpeedY, P.agility, run.K)};
                 });
    oppFactors_ = advisorTargetFactors(opp.target);
    // The opponent's stun ratio before any penalty reads no target of the candidate.
    const double sY = Ext(oppDamage_.stun) * mY_ * 1.0 * oppFactors_.head;
    rY_ = Ext(sY) / P.chin;

    // Points of a line left unspent count: the clinch moves aggression into REST.
    uX_ = 20 - Ext(line.aggression) - line.power - line.defense + R.rest;
    uY_ = 20 - Ext(opp.aggression) - opp.power - opp.defense + H.rest;
  }

  Rated rate(Target target) {
    const Fighter &P = w_.P, &Q = w_.Q;
    const TargetFactors own = advisorTargetFactors(target);
    const double sX = Ext(stunX_) * mX_ * own.head;
    const double rX = Ext(sX) / Q.chin;
    // Equal ratios penalise the opponent, whichever side of the bout it is.
    const StunPenalties k = stunPenalties(rX, rY_, StunTie::B);
    const double kX = k.a, kY = k.b;
    const double bX = Ext(enduranceX_) * own.body * mX_ * kX;
    const double EY = Ext(run_.eOpp) * 10 * Q.conditioning - bX - fY_;
    const Ext fullY = 10 * Ext(run_.opponent.conditioning);
    const double aY = (Ext(EY) + (fullY - EY) * (0.1_x + 0.02_x * uY_)) / fullY;
    const double efficiency = ownShare(kY) - Ext(aY) / run_.eOpp;

    const auto t = static_cast<int>(target);
    Memo<4, Hits>* hitMemo =
        memos_ && t >= 0 && t < 3 ? &memos_->ownHits[slot_][static_cast<std::size_t>(t)] : nullptr;
    const Hits hits = remember(hitMemo, {w_.R.defense, w_.H.defense, P.speed, Q.agility}, [&] {
      w_.R.target = target;
      return Hits{hitChanceStandard(w_.R, w_.H, P.speed, Q.agility, run_.K),
                  hitChanceStandard(w_.R, w_.H, jabSpeedX_, Q.agility, run_.K)};
    });
    const double hX = Ext(hits.hit) * kX;
    const double jX = Ext(hits.jab) * kX;
    const double hY = Ext(oppHits_.hit) * kY;
    const double jY = Ext(oppHits_.jab) * kY;
    return {efficiency, kX, kY, hX, jX, hY, jY};
  }

  // Counting the punches where the scores decide nothing changes nothing, unless it would fail.
  bool safeToSkipCounting(const Rated& r) const {
    return countingCannotFail(w_.R, r.hX, r.jX) && countingCannotFail(w_.H, r.hY, r.jY);
  }

  Evaluation evaluate(const Rated& r) {
    const LandedPunches x =
        ownPunches_.get({r.kX, r.hX, r.jX}, [&] { return landedPunches(w_.R, r.kX, r.hX, r.jX); });
    Memo<5, LandedPunches>* memo = memos_ ? &memos_->oppPunches[slot_][r.kY == 1 ? 0 : 1] : nullptr;
    const LandedPunches y = remember(memo, {w_.H.aggression, w_.H.power, r.kY, r.hY, r.jY},
                                     [&] { return landedPunches(w_.H, r.kY, r.hY, r.jY); });
    return {r.efficiency, score(x), score(y), r.kX, r.kY, x.power, x.rights, x.jabs};
  }

 private:
  // aX / e_own, which reads the target only through the opponent's penalty.
  Ext ownShare(double kY) {
    Share& share = shares_[kY == 1 ? 0 : 1];
    if (!share.set || share.kY != kY) {
      const double bY = Ext(oppDamage_.endurance) * oppFactors_.body * mY_ * kY;
      const double EX = Ext(run_.eOwn) * 10 * w_.P.conditioning - bY - fX_;
      const Ext fullX = 10 * Ext(run_.advised.conditioning);
      const double aX = (Ext(EX) + (fullX - EX) * (0.1_x + 0.02_x * uX_)) / fullX;
      share = {true, kY, Ext(aX) / run_.eOwn};
    }
    return share.value;
  }

  struct Share {
    bool set = false;
    double kY = 0;
    Ext value = 0;
  };

  const Run& run_;
  Work w_;
  int slot_ = -1;
  RunMemos* memos_ = nullptr;
  double mX_ = 1, mY_ = 1, fX_ = 0, fY_ = 0;
  double stunX_ = 0, enduranceX_ = 0, jabSpeedX_ = 0;
  Damage oppDamage_{};
  Hits oppHits_{};
  TargetFactors oppFactors_{};
  double rY_ = 0, uX_ = 0, uY_ = 0;
  std::array<Share, 2> shares_{};
  Memo<3, LandedPunches> ownPunches_;
};

Tactics candidate(Style style, int agg, int pow, Target target) {
  Tactics t;
  makeTactics(t, style, target, agg, pow, 20 - agg - pow, 0);
  return t;
}

double koMultiplier(Style style) { return style == Style::Allout ? 2.2 : 1.1; }

void mainSearch(const Run& run, const Tactics& current, Advice& out) {
  RunMemos memos;
  for (const Style style : kAllStyles) {
    for (int agg = 1; agg <= 12; ++agg) {
      for (int pow = 1; pow <= std::min(13, 19 - agg); ++pow) {
        const Tactics line = candidate(style, agg, pow, Target::Opportunity);
        LineRating rating(run, line, current, &memos);
        for (const Target target : kSearchTargets) {
          const Rated r = rating.rate(target);
          if (r.efficiency > out.efficientBest) {
            out.efficientBest = r.efficiency;
            out.efficient = line;
            out.efficient.target = target;
          }
          // The scores decide only here.
          const bool mayWin = r.efficiency > out.winningBest && r.kX >= r.kY;
          if (!mayWin && rating.safeToSkipCounting(r)) continue;
          const Evaluation e = rating.evaluate(r);
          if (mayWin && leadsByMoreThanTenth(e.scoreX, e.scoreY)) {
            out.winningBest = r.efficiency;
            out.winning = line;
            out.winning.target = target;
          }
        }
      }
    }
  }
}

void koSearch(const Run& run, const Tactics& koLine, Advice& out) {
  for (const Style style : kAllStyles) {
    const double m = koMultiplier(style);
    for (int agg = 3; agg <= 7; ++agg) {
      for (int pow = 5; pow <= std::min(13, 19 - agg); ++pow) {
        const Tactics line = candidate(style, agg, pow, Target::Opportunity);
        const Work w = prepare(run, line, koLine);
        const double stun = stunDamage(w.P, w.Q, w.R, w.H, run.eOwn, run.eOpp);
        // An all-out line competes with a quarter of its defence.
        const double defence = style == Style::Allout ? Ext(w.R.defense) / 4 : Ext(w.R.defense);
        for (const Target target : kSearchTargets) {
          const double s = Ext(stun) * m * advisorTargetFactors(target).head;
          if (Ext(s) / w.Q.chin >= 2.5_x && defence > out.koBest) {
            out.koBest = defence;
            out.ko = line;
            out.ko.target = target;
          }
        }
      }
    }
  }
}

}  // namespace

StyleProbe probeStyles(const Fighter& advised, const Fighter& opponent, const Tactics& current) {
  StyleProbe probe;
  const double ownTotal = statTotal(advised);
  const double oppTotal = statTotal(opponent);
  for (const Style style : kAllStyles) {
    Fighter P = advised, Q = opponent;
    Tactics R = current, H = current;
    Tactics own = current;
    own.style = style;
    applyStyleEffects(advised, opponent, P, Q, own, current, R, H);
    const double aps = (Ext(statTotal(P)) - ownTotal) - (Ext(statTotal(Q)) - oppTotal);
    const double agl = (Ext(P.agility) - advised.agility) + (Ext(P.height) - advised.height) / 2;
    if (aps > probe.apsGain) {
      probe.apsGain = aps;
      probe.apsStyle = style;
    }
    if (agl > probe.aglGain) {
      probe.aglGain = agl;
      probe.aglStyle = style;
    }
  }
  return probe;
}

Evaluation evaluateCandidate(const Fighter& advised, const Fighter& opponent, const Tactics& line,
                             const Tactics& opp, double eOwn, double eOpp) {
  const Run run(advised, opponent, eOwn, eOpp);
  LineRating rating(run, line, opp, nullptr);
  return rating.evaluate(rating.rate(line.target));
}

Tactics koTestLine(Style style) {
  Tactics t;
  makeTactics(t, style, Target::Opportunity, 1, 1, 18, 0);
  return t;
}

Ext koStunRatio(const Fighter& advised, const Fighter& opponent, const Tactics& line,
                const Tactics& koLine, double eOwn, double eOpp) {
  const Run run(advised, opponent, eOwn, eOpp);
  const Work w = prepare(run, line, koLine);
  const double stun = stunDamage(w.P, w.Q, w.R, w.H, eOwn, eOpp);
  const double s = Ext(stun) * koMultiplier(line.style) * advisorTargetFactors(line.target).head;
  return Ext(s) / w.Q.chin;
}

Advice searchTactics(const Fighter& advised, const Fighter& opponent, const Tactics& current,
                     double eOwn, double eOpp) {
  Advice advice;
  advice.probe = probeStyles(advised, opponent, current);
  const Run run(advised, opponent, eOwn, eOpp);
  mainSearch(run, current, advice);
  koSearch(run, koTestLine(advice.probe.aglStyle), advice);
  return advice;
}
