// The tactic advisor's searches. Every candidate gets the arithmetic of a fresh evaluation; what
// is hoisted out of the candidate loops is only what is bit-identical to computing it inside: the
// fatigue weights and the rating term per run; per line (style, AGG, POW) the effective records,
// the fatigue and the damage formulas, which read no target; and formula values kept with the
// exact bits of their inputs (TMemo). Punches are counted only where the scores can decide.
#include "advisor/search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "model/bout.h"
#include "model/numbers.h"

namespace {

constexpr std::array<int32_t, 3> kSearchTargets{tgOpportunity, tgHead, tgBody};

// The advisor's own target factors: cuts weigh 0.8 on both, unlike the round's 0.9.
TTargetFactors AdvisorTargetFactors(int32_t target) { return TargetFactors(target, 0.8); }

// The unrounded maximum weight, unlike the round's fatigue weight, which starts from its whole
// part.
double AdvisorFatigueWeight(const TFighter& f) {
  const double w = MaxWeight(f);
  return std::max(Ext(w) * (1 - (Ext(f.CON) + 2) * 0.0025L), 200.0L);
}

// What no candidate of a run changes.
struct TRun {
  const TFighter& advised;
  const TFighter& opponent;
  double eOwn, eOpp;
  double wX, wY;  // fatigue weights
  double K;       // rating term

  TRun(const TFighter& a, const TFighter& o, double own, double opp)
      : advised(a),
        opponent(o),
        eOwn(own),
        eOpp(opp),
        wX(AdvisorFatigueWeight(a)),
        wY(AdvisorFatigueWeight(o)),
        K(RatingTerm(a.rating, o.rating)) {}
};

// The effective records of one evaluation: P and R the advised fighter's, Q and H the
// opponent's, after both styles, the height step and the agility floors.
struct TWork {
  TFighter P, Q;
  TTactics R, H;
};

TWork Prepare(const TRun& run, const TTactics& line, const TTactics& opp) {
  TWork w{run.advised, run.opponent, line, opp};
  ApplyStyleEffects(run.advised, run.opponent, w.P, w.Q, line, opp, w.R, w.H);
  ApplyStyleEffects(run.opponent, run.advised, w.Q, w.P, opp, line, w.H, w.R);
  const double d = (Ext(w.P.HGT) - w.Q.HGT) / 2;
  const double gainP = std::max(d, 0.0);
  const double gainQ = std::max(-d, 0.0);
  w.P.SPD = Ext(w.P.SPD) + gainP;
  w.P.AGL = Ext(w.P.AGL) + gainP;
  w.Q.SPD = Ext(w.Q.SPD) + gainQ;
  w.Q.AGL = Ext(w.Q.AGL) + gainQ;
  w.P.AGL = std::max(w.P.AGL, 1.0);
  w.Q.AGL = std::max(w.Q.AGL, 1.0);
  return w;
}

bool Tiring(int32_t style) { return style == fsRing || style == fsFeint; }

// Fatigue of one fighter: its ring or feint point stands outside the maximum.
double Fatigue(double base, const TTactics& eff, const TFighter& f, double w) {
  return Ext(base) +
         std::max(Ext(eff.AGG) + Ext(eff.POW) / 2 - Ext(f.CON) / 2 + (Ext(w) - 200) / 10, 0.0L);
}

struct TPunches {
  long long power, rights, jabs;
  long long Score() const { return 4 * power + 3 * rights + 2 * jabs; }
};

// The first 3 POW punches are power punches, the next 3 POW rights, the rest jabs; the penalty k
// acts a second time here.
TPunches CountPunches(const TTactics& t, double k, double h, double j) {
  const long long n = Round(9 * Ext(t.AGG));
  const Ext third = 3 * Ext(t.POW);
  return {Round(std::min(Ext(n), third) * k * h),
          Round(std::min(std::max(n - third, 0.0L), third) * k * h),
          Round(std::max(n - 6 * Ext(t.POW), 0.0L) * k * j)};
}

// With finite hit fractions and ordinary tactics no Round of CountPunches can fail.
bool CountingCannotFail(const TTactics& t, double h, double j) {
  return std::isfinite(h) && std::isfinite(j) && std::fabs(t.AGG) < 1e15 && std::fabs(t.POW) < 1e15;
}

// A pure formula's results kept with the exact bits of every input it reads: a repeat with the
// same inputs gives the same bits without the work.
template <std::size_t N, typename V>
class TMemo {
 public:
  template <typename Compute>
  V Get(const std::array<double, N>& inputs, Compute&& compute) {
    std::array<uint64_t, N> key;
    for (std::size_t i = 0; i < N; ++i) key[i] = std::bit_cast<uint64_t>(inputs[i]);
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
V Remember(TMemo<N, V>* memo, const std::array<double, N>& inputs, Compute&& compute) {
  return memo ? memo->Get(inputs, compute) : compute();
}

struct THits {
  double hit, jab;
};

struct TDamage {
  double stun, endurance;
};

// Within a style, what the opponent deals and the hit fractions change with the candidate's DEF
// alone (and its AGG where a clinch ties them), so a run keeps them by DEF.
struct TRunMemos {
  static constexpr int kSlots = 19;  // DEF 1..18
  // HitChanceStandard reads both DEF values, the attacker's target, s, g and K.
  std::array<std::array<TMemo<4, THits>, 3>, kSlots> ownHits;
  std::array<TMemo<5, THits>, kSlots> oppHits;
  // The opponent's StunDamage and EnduranceDamage read its SPD, STR, KP, AGG and POW and the
  // advised fighter's AGL, CHN and DEF.
  std::array<TMemo<8, TDamage>, kSlots> oppDamage;
  // CountPunches reads AGG and POW.
  std::array<std::array<TMemo<5, TPunches>, 2>, kSlots> oppPunches;
};

// One target's evaluation, before the punches are counted.
struct TRated {
  double efficiency;
  double kX, kY;
  double hX, jX, hY, jY;
};

// A candidate line (style, AGG, POW, DEF) against the opponent's line: everything that no target
// changes is worked out once, then Rate and Count give each target's evaluation.
class TLineRating {
 public:
  TLineRating(const TRun& run, const TTactics& line, const TTactics& opp, TRunMemos* memos)
      : run_(run), w_(Prepare(run, line, opp)) {
    const int def = static_cast<int>(line.DEF);
    slot_ = def == line.DEF && def >= 1 && def < TRunMemos::kSlots ? def : -1;
    memos_ = slot_ >= 0 ? memos : nullptr;

    if (Tiring(line.style)) fX_ = fX_ + 1;
    if (Tiring(opp.style)) fY_ = fY_ + 1;
    if (line.style == fsInside) mY_ = Ext(mY_) * 1.1L;
    if (opp.style == fsInside) mX_ = Ext(mX_) * 1.1L;
    if (line.style == fsAllout) {
      mX_ = Ext(mX_) * 2;
      mY_ = Ext(mY_) * 4;
    }
    if (opp.style == fsAllout) {
      mY_ = Ext(mY_) * 2;
      mX_ = Ext(mX_) * 4;
    }
    fX_ = Fatigue(fX_, w_.R, run.advised, run.wX);
    fY_ = Fatigue(fY_, w_.H, run.opponent, run.wY);

    const TFighter &P = w_.P, &Q = w_.Q;
    const TTactics &R = w_.R, &H = w_.H;
    stunX_ = StunDamage(P, Q, R, H, run.eOwn, run.eOpp);
    enduranceX_ = EnduranceDamage(P, Q, R, H, run.eOwn, run.eOpp);
    oppDamage_ = Remember(memos_ ? &memos_->oppDamage[slot_] : nullptr,
                          {Q.SPD, Q.STR, Q.KP, H.AGG, H.POW, P.AGL, P.CHN, R.DEF}, [&] {
                            return TDamage{StunDamage(Q, P, H, R, run.eOpp, run.eOwn),
                                           EnduranceDamage(Q, P, H, R, run.eOpp, run.eOwn)};
                          });
    jabSpeedX_ = 1.5L * P.SPD;
    oppHits_ = Remember(memos_ ? &memos_->oppHits[slot_] : nullptr,
                        {H.DEF, R.DEF, static_cast<double>(H.target), Q.SPD, P.AGL}, [&] {
                          const double jabSpeedY = 1.5L * Q.SPD;
                          return THits{HitChanceStandard(H, R, Q.SPD, P.AGL, run.K),
                                       HitChanceStandard(H, R, jabSpeedY, P.AGL, run.K)};
                        });
    oppFactors_ = AdvisorTargetFactors(opp.target);
    // The opponent's stun ratio before any penalty reads no target of the candidate.
    const double sY = Ext(oppDamage_.stun) * mY_ * 1.0 * oppFactors_.head;
    rY_ = Ext(sY) / P.CHN;

    // Points of a line left unspent count: the clinch moves aggression into REST.
    uX_ = 20 - Ext(line.AGG) - line.POW - line.DEF + R.REST;
    uY_ = 20 - Ext(opp.AGG) - opp.POW - opp.DEF + H.REST;
  }

  TRated Rate(int32_t target) {
    const TFighter &P = w_.P, &Q = w_.Q;
    const TTargetFactors own = AdvisorTargetFactors(target);
    double kX = 1, kY = 1;
    const double sX = Ext(stunX_) * mX_ * kX * own.head;
    const double rX = Ext(sX) / Q.CHN;
    if (rX >= 1.5 || rY_ >= 1.5) {
      if (rY_ > rX) {
        kX = 0.75;
      } else {
        kY = 0.75;
      }
    }
    const double bX = Ext(enduranceX_) * own.body * mX_ * kX;
    const double EY = Ext(run_.eOpp) * 10 * Q.CON - bX - fY_;
    const Ext fullY = 10 * Ext(run_.opponent.CON);
    const double aY = (Ext(EY) + (fullY - EY) * (0.1L + 0.02L * uY_)) / fullY;
    const double efficiency = OwnShare(kY) - Ext(aY) / run_.eOpp;

    TMemo<4, THits>* hitMemo =
        memos_ && target >= 0 && target < 3 ? &memos_->ownHits[slot_][target] : nullptr;
    const THits hits = Remember(hitMemo, {w_.R.DEF, w_.H.DEF, P.SPD, Q.AGL}, [&] {
      w_.R.target = target;
      return THits{HitChanceStandard(w_.R, w_.H, P.SPD, Q.AGL, run_.K),
                   HitChanceStandard(w_.R, w_.H, jabSpeedX_, Q.AGL, run_.K)};
    });
    const double hX = Ext(hits.hit) * kX;
    const double jX = Ext(hits.jab) * kX;
    const double hY = Ext(oppHits_.hit) * kY;
    const double jY = Ext(oppHits_.jab) * kY;
    return {efficiency, kX, kY, hX, jX, hY, jY};
  }

  // Counting the punches where the scores decide nothing changes nothing, unless it would fail.
  bool SafeToSkipCounting(const TRated& r) const {
    return CountingCannotFail(w_.R, r.hX, r.jX) && CountingCannotFail(w_.H, r.hY, r.jY);
  }

  TEvaluation Count(const TRated& r) {
    const TPunches x =
        ownPunches_.Get({r.kX, r.hX, r.jX}, [&] { return CountPunches(w_.R, r.kX, r.hX, r.jX); });
    TMemo<5, TPunches>* memo = memos_ ? &memos_->oppPunches[slot_][r.kY == 1 ? 0 : 1] : nullptr;
    const TPunches y = Remember(memo, {w_.H.AGG, w_.H.POW, r.kY, r.hY, r.jY},
                                [&] { return CountPunches(w_.H, r.kY, r.hY, r.jY); });
    return {r.efficiency, x.Score(), y.Score(), r.kX, r.kY, x.power, x.rights, x.jabs};
  }

 private:
  // aX / e_own, which reads the target only through the opponent's penalty.
  long double OwnShare(double kY) {
    TShare& share = shares_[kY == 1 ? 0 : 1];
    if (!share.set || share.kY != kY) {
      const double bY = Ext(oppDamage_.endurance) * oppFactors_.body * mY_ * kY;
      const double EX = Ext(run_.eOwn) * 10 * w_.P.CON - bY - fX_;
      const Ext fullX = 10 * Ext(run_.advised.CON);
      const double aX = (Ext(EX) + (fullX - EX) * (0.1L + 0.02L * uX_)) / fullX;
      share = {true, kY, Ext(aX) / run_.eOwn};
    }
    return share.value;
  }

  struct TShare {
    bool set = false;
    double kY = 0;
    long double value = 0;
  };

  const TRun& run_;
  TWork w_;
  int slot_ = -1;
  TRunMemos* memos_ = nullptr;
  double mX_ = 1, mY_ = 1, fX_ = 0, fY_ = 0;
  double stunX_ = 0, enduranceX_ = 0, jabSpeedX_ = 0;
  TDamage oppDamage_{};
  THits oppHits_{};
  TTargetFactors oppFactors_{};
  double rY_ = 0, uX_ = 0, uY_ = 0;
  std::array<TShare, 2> shares_{};
  TMemo<3, TPunches> ownPunches_;
};

TTactics Candidate(int32_t style, int agg, int pow, int32_t target) {
  TTactics t;
  MakeTactics(t, style, target, agg, pow, 20 - agg - pow, 0);
  return t;
}

double KoMultiplier(int32_t style) { return style == fsAllout ? 2.2 : 1.1; }

// "More than 10 %" in whole numbers, so an exact 10 % lead is never enough.
bool WinsClearly(long long scoreX, long long scoreY) { return 10 * scoreX > 11 * scoreY; }

void MainSearch(const TRun& run, const TTactics& current, TAdvice& out) {
  TRunMemos memos;
  for (int32_t style = fsStraight; style <= fsAllout; ++style) {
    for (int agg = 1; agg <= 12; ++agg) {
      for (int pow = 1; pow <= std::min(13, 19 - agg); ++pow) {
        const TTactics line = Candidate(style, agg, pow, tgOpportunity);
        TLineRating rating(run, line, current, &memos);
        for (const int32_t target : kSearchTargets) {
          const TRated r = rating.Rate(target);
          if (r.efficiency > out.efficientBest) {
            out.efficientBest = r.efficiency;
            out.efficient = line;
            out.efficient.target = target;
          }
          // The scores decide only here.
          const bool mayWin = r.efficiency > out.winningBest && r.kX >= r.kY;
          if (!mayWin && rating.SafeToSkipCounting(r)) continue;
          const TEvaluation e = rating.Count(r);
          if (mayWin && WinsClearly(e.scoreX, e.scoreY)) {
            out.winningBest = r.efficiency;
            out.winning = line;
            out.winning.target = target;
          }
        }
      }
    }
  }
}

void KoSearch(const TRun& run, const TTactics& koLine, TAdvice& out) {
  for (int32_t style = fsStraight; style <= fsAllout; ++style) {
    const double m = KoMultiplier(style);
    for (int agg = 3; agg <= 7; ++agg) {
      for (int pow = 5; pow <= std::min(13, 19 - agg); ++pow) {
        const TTactics line = Candidate(style, agg, pow, tgOpportunity);
        const TWork w = Prepare(run, line, koLine);
        const double stun = StunDamage(w.P, w.Q, w.R, w.H, run.eOwn, run.eOpp);
        // An all-out line competes with a quarter of its defence.
        const double defence = style == fsAllout ? Ext(w.R.DEF) / 4 : w.R.DEF;
        for (const int32_t target : kSearchTargets) {
          const double s = Ext(stun) * m * AdvisorTargetFactors(target).head;
          if (Ext(s) / w.Q.CHN >= 2.5L && defence > out.koBest) {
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

TStyleProbe ProbeStyles(const TFighter& advised, const TFighter& opponent,
                        const TTactics& current) {
  TStyleProbe probe;
  const double ownTotal = StatTotal(advised);
  const double oppTotal = StatTotal(opponent);
  for (int32_t style = fsStraight; style <= fsAllout; ++style) {
    TFighter P = advised, Q = opponent;
    TTactics R = current, H = current;
    TTactics own = current;
    own.style = style;
    ApplyStyleEffects(advised, opponent, P, Q, own, current, R, H);
    const double aps = (Ext(StatTotal(P)) - ownTotal) - (Ext(StatTotal(Q)) - oppTotal);
    const double agl = (Ext(P.AGL) - advised.AGL) + (Ext(P.HGT) - advised.HGT) / 2;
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

TEvaluation EvaluateCandidate(const TFighter& advised, const TFighter& opponent,
                              const TTactics& line, const TTactics& opp, double eOwn, double eOpp) {
  const TRun run(advised, opponent, eOwn, eOpp);
  TLineRating rating(run, line, opp, nullptr);
  return rating.Count(rating.Rate(line.target));
}

TTactics KoTestLine(int32_t style) {
  TTactics t;
  MakeTactics(t, style, tgOpportunity, 1, 1, 18, 0);
  return t;
}

long double KoStunRatio(const TFighter& advised, const TFighter& opponent, const TTactics& line,
                        const TTactics& koLine, double eOwn, double eOpp) {
  const TRun run(advised, opponent, eOwn, eOpp);
  const TWork w = Prepare(run, line, koLine);
  const double stun = StunDamage(w.P, w.Q, w.R, w.H, eOwn, eOpp);
  const double s = Ext(stun) * KoMultiplier(line.style) * AdvisorTargetFactors(line.target).head;
  return Ext(s) / w.Q.CHN;
}

TAdvice SearchTactics(const TFighter& advised, const TFighter& opponent, const TTactics& current,
                      double eOwn, double eOpp) {
  TAdvice advice;
  advice.probe = ProbeStyles(advised, opponent, current);
  const TRun run(advised, opponent, eOwn, eOpp);
  MainSearch(run, current, advice);
  KoSearch(run, KoTestLine(advice.probe.aglStyle), advice);
  return advice;
}
