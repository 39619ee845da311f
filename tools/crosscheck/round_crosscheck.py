#!/usr/bin/env python3
"""Cross-check of the main window's round against an independent implementation.

Drives pugcalc with random main-window inputs in all five rules, computes every text, hint and
colour that the recalculation writes (main window and the Decision Capture window's pending
values) with its own arithmetic, and compares them field by field after every round.

Arithmetic: every named quantity is a double; every formula is evaluated in x87 extended
precision (numpy.longdouble) with extended constants and rounded to double when stored.
fixed, Round and Trunc work on the exact binary value (fractions.Fraction).

Exit status: 0 when everything agrees, 1 on any mismatch, 2 when pugcalc fails.
"""

import argparse
import json
import os
import random
import re
import subprocess
import sys
import tempfile
from collections import Counter
from fractions import Fraction

try:
    import numpy as np
except ImportError:  # a Python of its own on PATH (pyenv, venv) may lack the system's numpy
    if os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3") and os.path.exists(
            "/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit("round_crosscheck: numpy is required (Debian package python3-numpy)")

X = np.longdouble
if np.finfo(X).nmant != 63:
    sys.exit("round_crosscheck: numpy.longdouble is not the 80-bit extended format")

# ---------------------------------------------------------------------------------------------
# Numbers and texts


class ConvertError(Exception):
    pass


_lits = {}


def lit(text):
    """The long double literal `text`L: the extended value nearest the decimal text."""
    v = _lits.get(text)
    if v is None:
        f = Fraction(text)
        assert f > 0
        e = f.numerator.bit_length() - f.denominator.bit_length()
        if Fraction(2)**e > f:
            e -= 1
        scaled = f / Fraction(2)**(e - 63)  # in [2^63, 2^64)
        m = round(scaled)  # ties to even
        if m == 1 << 64:
            m >>= 1
            e += 1
        hi = (m >> 11) << 11
        v = (X(float(hi)) + X(float(m - hi))) * X(2.0**(e - 63))
        assert Fraction(*v.as_integer_ratio()) == Fraction(m) * Fraction(2)**(e - 63)
        _lits[text] = v
    return v


def frac(v):
    if isinstance(v, int):
        return Fraction(v)
    return Fraction(*v.as_integer_ratio())


def D(v):
    """Store in a named quantity: round to double."""
    return float(X(v))


def Round(v):
    return round(frac(v))  # ties to even


def Trunc(v):
    return int(frac(v))


def _half_away(f):
    """Nearest integer to a non-negative Fraction, halves away from zero."""
    n = f.numerator // f.denominator
    if (f - n) * 2 >= 1:
        n += 1
    return n


def _digits_before_point(a):
    """Decimal exponent e with 10^(e-1) <= a < 10^e (a > 0)."""
    e = len(str(a.numerator // a.denominator)) if a >= 1 else 0
    if a < 1:
        while a * Fraction(10)**(-e + 1) < 1:
            e -= 1
    return e


def _fixed_parts(p, d, v):
    """(negative, scaled integer q, decimals k, exponent form or None) of fixed(p, d, v)."""
    f = frac(v)
    neg = f < 0
    a = -f if neg else f
    if a == 0:
        return False, 0, d, None
    e = _digits_before_point(a)
    k = min(d, p - e)
    if k >= 0:
        q = _half_away(a * Fraction(10)**k)
        if len(str(q // 10**k)) <= p:
            return (neg and q != 0), q, k, None
    m = _half_away(a / Fraction(10)**(e - p))
    if m >= 10**p:
        m = _half_away(a / Fraction(10)**(e + 1 - p))
        e += 1
    return neg, m, 0, e - 1


def fixed(p, d, v):
    neg, q, k, exp = _fixed_parts(p, d, v)
    if exp is not None:
        s = str(q)
        mant = (s[0] + "." + s[1:]).rstrip("0").rstrip(".")
        es = str(abs(exp)).rjust(d, "0")
        return ("-" if neg else "") + mant + "E" + ("-" if exp < 0 else "") + es
    s = str(q).rjust(k + 1, "0")
    body = s[:len(s) - k] + ("." + s[len(s) - k:] if k > 0 else "")
    if d > k:
        body += ("." if k == 0 else "") + "0" * (d - k)
    return ("-" if neg else "") + body


def round_fixed(p, d, v):
    """The double that v shows as under fixed(p, d)."""
    neg, q, k, exp = _fixed_parts(p, d, v)
    if exp is not None:
        val = Fraction(q) * Fraction(10)**(exp - (len(str(q)) - 1))
    else:
        val = Fraction(q, 10**k)
    return float(-val if neg else val)


def R4(v):
    return round_fixed(4, 1, v)


def R3(v):
    return round_fixed(3, 1, v)


def _self_check():
    """The formats' own examples, so that a fault here is not taken for one in the program."""
    cases = [((4, 1, 12345.6), "1.235E4"), ((3, 2, 1234.0), "1.23E03"), ((3, 1, 999.96), "1E3"),
             ((3, 1, 7.46), "7.5"), ((3, 1, 7.4499999), "7.4"), ((3, 1, 150.0), "150.0"),
             ((3, 2, 0.6853), "0.69"), ((2, 1, -0.04), "0.0"), ((4, 1, X(1) / 3), "0.3")]
    for (p, d, v), text in cases:
        assert fixed(p, d, v) == text, (p, d, v, fixed(p, d, v))
    assert (Round(112.5), Round(113.5), Round(-2.5), Trunc(-7.9)) == (112, 114, -2, -7)
    assert R4(142.54999) == 142.5 and R3(95.05) == 95.0  # 95.05 is just below the half


NT_NUMBER, NT_EMPTY, NT_LONESIGN, NT_INVALID = range(4)


def classify(text):
    for i, c in enumerate(text):
        if c not in "0123456789-.":
            return NT_INVALID
        if c == "-" and i > 0:
            return NT_INVALID
    if text == "":
        return NT_EMPTY
    if text in ("-", "."):
        return NT_LONESIGN
    return NT_NUMBER


def str_to_int(text):
    body = text[1:] if text.startswith("-") else text
    if not body or not body.isdigit() or not body.isascii():
        raise ConvertError("'%s' is not a valid integer value" % text)
    v = int(text)
    if not -2**31 <= v < 2**31:
        raise ConvertError("'%s' is not a valid integer value" % text)
    return v


def str_to_float(text):
    """Decimal text with an optional "-" and at most one "." (and fixed's exponent form)."""
    if not re.fullmatch(r"-?(\d+\.?\d*|\.\d+)(E-?\d+)?", text):
        raise ConvertError("'%s' is not a valid floating point value" % text)
    v = float(text)
    if v in (float("inf"), float("-inf")):
        raise ConvertError("'%s' is not a valid floating point value" % text)
    return v


def int_text(v):
    return str(int(v))


# ---------------------------------------------------------------------------------------------
# Records and the bout model

STANDARD, PROFESSIONAL, AMATEUR, BARE, EKO = range(5)
RULE_ITEMS = ["Standard1", "Professional1", "Amateur1", "BareKnuckles1", "EKO1"]
STYLES = ["straight", "ring", "ropes", "counter", "clinch", "feint", "inside", "outside", "allout"]
TARGETS = ["opportunity", "head", "body", "cuts"]
RING, ROPES, COUNTER, CLINCH, FEINT, INSIDE, OUTSIDE, ALLOUT = range(1, 9)


class Rec(dict):
    __getattr__ = dict.__getitem__

    def __setattr__(self, k, v):
        self[k] = v

    def copy(self):
        return Rec(self)


def signed8(v):
    v &= 0xFF
    return v - 256 if v >= 128 else v


def stat_total(f):
    return D(X(f.cut) + f.STR + f.KP + f.SPD + f.AGL + f.CHN + f.CON + f.HGT)


def ap_loss(s, T, professional):
    if professional:
        return 80 + s - T if s < 19 else 98 - T
    if s < 6:
        return 70 + s - T
    if s < 29:
        return 70 + s + Round((X(s) - lit("4.9")) / 2) - T
    return 110 - T


def sgn_sqrt(x):
    return np.sqrt(x) if x > 0 else -np.sqrt(-x)


def max_weight(f):
    h = X(f.HGT) + 60
    return D(h * h * h / 2000 * (1 + lit("0.05") * sgn_sqrt(X(f.STR) - 10)) *
             (1 - lit("0.05") * sgn_sqrt(X(f.AGL) - 10)) * (1 + lit("0.02") * f.build))


def min_weight(W, con):
    return Round(X(W) * (1 - (X(con) + 2) * lit("0.0025")))


def endurance_damage(att, de, attT, defT, eAtt, eDef):
    return D(np.sqrt(X(att.SPD) * attT.AGG) * att.STR * eAtt * attT.POW / de.AGL / eDef / defT.DEF)


def stun_damage(att, de, attT, defT, eAtt, eDef):
    return D(np.sqrt(X(att.SPD) * eAtt * attT.AGG) * (X(att.STR) * eAtt + 3 * X(att.KP)) *
             attT.POW / max(X(de.AGL) + de.CHN - 10, X(1)) / eDef / defT.DEF)


def hit_standard(aT, dT, s, g, K):
    k = D(X(15) / (X(aT.DEF) + dT.DEF))
    h = D(X(s) * s / (X(K) * np.sqrt(X(K) * g) + X(s) * s) * k)
    if h > 1:
        h = 1.0
    if aT.target in (1, 2):
        h = D(X(h) * lit("0.8"))
    elif aT.target == 3:
        h = D(X(h) * lit("0.9"))
    return h


def hit_amateur(aT, dT, s, g, K):
    k = D(lit("1.5") / (X(aT.DEF) + dT.DEF))
    h = D(X(s) * s / (X(K) * np.sqrt(5 * X(K) * g) + X(s) * s) * k)
    if h > 1:
        h = 1.0
    if aT.target != 0:
        h = D(X(h) * lit("0.8"))
    return h


def hit_eko(aT, dT, s, g):
    h = D(X(s) / np.sqrt(lit("1.55") * g * (X(aT.DEF) + dT.DEF)))
    if aT.target != 0:
        h = D(X(h) * lit("0.8"))
    if h > 1:
        h = 1.0
    return h


def knockdown_count(r):
    if r < 1.5:
        return 0
    for bound, n in ((2, 1), (2.25, 2), (2.375, 3), (2.4375, 4), (2.46875, 5), (2.5, 6)):
        if r < bound:
            return n
    return 0


def stoppage_text(r):
    t = Round(X(450) / r)
    return "%d:%02d" % (t // 60, t % 60)


def apply_styles(own, opp, eff, effo, T, To, effT, effTo, eko):
    """One fighter's style effects on the effective records (Fighter A's call comes first)."""
    st = T.style
    dSTR = X(own.STR) - opp.STR
    dSPD = X(own.SPD) - opp.SPD
    dAGL = X(own.AGL) - opp.AGL
    dHGT = X(own.HGT) - opp.HGT
    one = X(1)
    if st == RING:
        eff.AGL = D(X(eff.AGL) + max(dAGL / 2 + 1, one))
    elif st == ROPES:
        eff.AGL = D(X(eff.AGL) - 1)
        lead = dAGL / 2 if eko else dAGL / 3 * 2
        effo.AGL = D(X(effo.AGL) - min(max(lead, X(0)), X(opp.AGL) - 8))
    elif st == COUNTER:
        if eko:
            x = D(dSPD / 4)
        else:
            eff.STR = D(X(eff.STR) + 1)
            x = D((dSPD + dHGT) / 3)
        eff.AGL = D(X(eff.AGL) + x)
        effo.AGL = D(X(effo.AGL) - min(X(x), lit("0.5") * opp.AGL))
        if not eko:
            effT.AGG = D(X(effT.AGG) - lit("0.15") * T.AGG)
        elif effTo.style == COUNTER:
            effT.AGG = D(X(effT.AGG) - 1)
        elif T.AGG > To.AGG:
            effT.AGG = D(X(To.AGG) - 1)
    elif st == CLINCH:
        eff.AGL = D(X(eff.AGL) + max(dSTR / 2 + 1, one))
        if not eko:
            d = D(X(effT.AGG) - max(X(effT.AGG) - lit("0.15") * To.AGG, one))
            effT.REST = D(X(effT.REST) + d)
            if effTo.style == CLINCH:
                effT.AGG = D(max(X(effT.AGG) - 1, one))
            else:
                effT.AGG = D(max(X(effT.AGG) - lit("0.15") * To.AGG, one))
        else:
            if effTo.style == CLINCH:
                effT.AGG = D(X(effT.AGG) - 1)
            else:
                effT.AGG = D(max(X(effT.AGG) - lit("0.2") * To.AGG, one))
            effT.REST = D(X(effT.REST) + effT.AGG - max(X(effT.AGG) - lit("0.2") * To.AGG, one))
    elif st == FEINT:
        eff.SPD = D(X(eff.SPD) + max(dSPD / 2 + 1, one))
        if eko:
            effT.AGG = D(max(X(effT.AGG) - 1, one))
    elif st == INSIDE:
        eff.STR = D(X(eff.STR) + max(dSTR / 2 + 1, one))
        if eko:
            eff.AGL = D(max(X(eff.AGL) - lit("0.1") * own.AGL, one))
    elif st == OUTSIDE:
        eff.HGT = D(X(eff.HGT) + max(dHGT / 2, X(0)))
        if eko:
            effT.POW = D(X(effT.POW) - lit("0.2") * T.POW)
            eff.SPD = D(X(eff.SPD) + 1)
            eff.AGL = D(X(eff.AGL) + 1)
        else:
            effT.POW = D(X(effT.POW) - lit("0.15") * T.POW)
            eff.SPD = D(X(eff.SPD) + lit("0.5"))
            eff.AGL = D(X(eff.AGL) + lit("0.5"))
    if eko:
        effT.AGG = D(max(X(effT.AGG), one))


HEAD_BODY = {0: (1.0, 1.0), 1: (1.2, 0.8), 2: (0.8, 1.2), 3: (0.9, 0.9)}


def compute_round(inp):
    rules = inp.rules
    eko = rules == EKO
    A, B = inp.fighterA.copy(), inp.fighterB.copy()
    TA, TB = inp.tacticsA, inp.tacticsB
    ra, rb = Rec(), Rec()
    res = Rec(A=ra, B=rb)
    W = {}
    for side, f, r in (("A", A, ra), ("B", B, rb)):
        r.total = Round(stat_total(f))
        r.apLoss = ap_loss(f.status, r.total, rules == PROFESSIONAL)
        mw = max_weight(f)
        W[side] = Trunc(mw)
        r.weightMax = W[side]
        r.weightMin = min_weight(W[side], f.CON)
        r.weightListed = D(X(mw) - lit("0.1"))
    if eko:
        for f in (A, B):
            f.STR = D(X(f.STR) + f.KP)
            f.KP = -10.0
            f.CON = D(X(f.CON) + f.CHN)
            f.CHN = f.CON
    eA = D(X(inp.pctA) / 100)
    eB = D(X(inp.pctB) / 100)
    ra.enduranceStart = R4(X(A.CON) * 10 * inp.pctA / 100)
    rb.enduranceStart = R4(X(B.CON) * 10 * inp.pctB / 100)
    for f in (A, B):
        if 3 * X(f.KP) > f.STR:
            f.KP = D((X(f.KP) + f.STR) / 4)
            f.STR = D(3 * X(f.KP))
    effA, effB, effTA, effTB = A.copy(), B.copy(), TA.copy(), TB.copy()
    bonus, heavy = 0.0, None
    if inp.weightCheck:
        WA, WB = W["A"], W["B"]
        if WB < WA:
            bonus, heavy = D((X(min(300, WA)) / min(300, WB) - 1) * 10), (A, effA)
        elif WA < WB:
            bonus, heavy = D((X(min(300, WB)) / min(300, WA) - 1) * 10), (B, effB)
        if heavy:
            heavy[0].STR = D(X(heavy[0].STR) + 2 * X(bonus))
    apply_styles(A, B, effA, effB, TA, TB, effTA, effTB, eko)
    apply_styles(B, A, effB, effA, TB, TA, effTB, effTA, eko)
    hA = D(max((X(effA.HGT) - effB.HGT) / 2, X(0)))
    effA.SPD = D(X(effA.SPD) + hA)
    effA.AGL = D(X(effA.AGL) + hA)
    hB = D(max((X(effB.HGT) - effA.HGT) / 2, X(0)))
    effB.SPD = D(X(effB.SPD) + hB)
    effB.AGL = D(X(effB.AGL) + hB)
    mA = mB = 1.0
    fA = fB = 0.0
    if eko:
        if effTA.style == RING:
            mA = D(X(mA) * lit("0.85"))
        if effTB.style == RING:
            mB = D(X(mB) * lit("0.85"))
    else:
        if effTA.style == FEINT:
            fA = D(X(fA) + 1)
        if effTB.style == FEINT:
            fB = D(X(fB) + 1)
        if effTA.style == INSIDE:
            mB = D(X(mB) * lit("1.1"))
        if effTB.style == INSIDE:
            mA = D(X(mA) * lit("1.1"))
    if effTA.style == ALLOUT:
        mA = D(X(mA) * 2)
        mB = D(X(mB) * 4)
    if effTB.style == ALLOUT:
        mB = D(X(mB) * 2)
        mA = D(X(mA) * 4)
    if heavy:
        base, eff = heavy
        base.STR = D(X(base.STR) - 2 * X(bonus))
        eff.STR = D(X(eff.STR) + 2 * X(bonus))
    effA.AGL = D(max(X(effA.AGL), X(1)))
    effB.AGL = D(max(X(effB.AGL), X(1)))
    for r, eff, base, effT, T in ((ra, effA, A, effTA, TA), (rb, effB, B, effTB, TB)):
        for k in ("STR", "SPD", "AGL", "CHN"):
            r["delta" + k] = D(X(eff[k]) - base[k])
        r.deltaAGG = D(X(effT.AGG) - T.AGG)
        r.deltaPOW = D(X(effT.POW) - T.POW)
    fat = {}
    for side, base, effT, f in (("A", A, effTA, fA), ("B", B, effTB, fB)):
        w = D(max(X(200), X(W[side]) * (1 - (X(base.CON) + 2) * lit("0.0025"))))
        if rules == PROFESSIONAL:
            f = D(max(X(effT.POW) / 3 + effT.AGG - X(base.CON) / 2 + (X(w) - 200) / 10, X(0)) + f)
        elif eko:
            f = D(max((X(w) - 200) / 10 + effT.AGG, X(0)) + f)
        else:
            f = D(max(X(f) + effT.AGG + X(effT.POW) / 2 - X(base.CON) / 2 + (X(w) - 200) / 10,
                      X(0)))
        if effT.style == RING:
            f = D(X(f) + 1)
        fat[side] = f
    ra.fatigue, rb.fatigue = fat["A"], fat["B"]
    headA, bodyA = HEAD_BODY.get(effTA.target, (1.0, 1.0))
    headB, bodyB = HEAD_BODY.get(effTB.target, (1.0, 1.0))
    if inp.cheatA:
        mA = D(X(mA) * lit("1.1"))
    if inp.cheatB:
        mB = D(X(mB) * lit("1.1"))
    S = endurance_damage if eko else stun_damage
    pA = pB = 1.0

    def stunA_():
        return D(X(S(effA, effB, effTA, effTB, eA, eB)) * mA * pA * headA)

    def stunB_():
        return D(X(S(effB, effA, effTB, effTA, eB, eA)) * mB * pB * headB)

    stunA, stunB = stunA_(), stunB_()
    rA = D(X(stunA) / effB.CHN)
    rB = D(X(stunB) / effA.CHN)
    if rA >= 1.5 or rB >= 1.5:
        if rB <= rA:
            pB = 0.75
            stunB = stunB_()
        else:
            pA = 0.75
            stunA = stunA_()
    ra.stunRatioCaused = D(X(stunA) / effB.CHN)
    rb.stunRatioCaused = D(X(stunB) / effA.CHN)
    ra.stunDealt, rb.stunDealt = stunA, stunB
    ra.rawDealt = D(X(endurance_damage(effA, effB, effTA, effTB, eA, eB)) * mA * pA)
    rb.rawDealt = D(X(endurance_damage(effB, effA, effTB, effTA, eB, eA)) * mB * pB)
    ra.enduranceDealt = D(X(bodyA) * ra.rawDealt)
    rb.enduranceDealt = D(X(bodyB) * rb.rawDealt)
    q = 0.05 if rules == BARE else 0.1
    for r, o, base, effT, f in ((ra, rb, A, effTA, fA), (rb, ra, B, effTB, fB)):
        f = r.fatigue
        E1 = D(X(r.enduranceStart) - o.enduranceDealt - f)
        R = D((X(base.CON) * 10 - E1) * (X(q) + lit("0.02") * effT.REST) + E1)
        r.enduranceAfter = R4(R)
        r.endurancePctAfter = R3(X(r.enduranceAfter) * 10 / base.CON)
    for r in (ra, rb):
        r.stoppageTime = stoppage_text(r.stunRatioCaused) if r.stunRatioCaused >= 2.5 else ""
    res.advantageGain = D(
        X(ra.endurancePctAfter) * 100 / inp.pctA - X(rb.endurancePctAfter) / inp.pctB * 100)
    res.lossLeft = X(ra.enduranceDealt) + rb.fatigue  # what B loses, unrounded
    res.lossRight = X(rb.enduranceDealt) + ra.fatigue
    res.lossDifference = D(res.lossLeft - res.lossRight)
    for r, o, f, To in ((ra, rb, inp.fighterA, TB), (rb, ra, inp.fighterB, TA)):
        c = D(X(o.rawDealt) * o.rawDealt / 10)
        c = D(X(c) * (1 + lit("0.005") * 2 * max(0, f.status - f.rating)))
        if To.target in (1, 3):
            c = D(X(c) * lit("1.5"))
        elif To.target == 2:
            c = D(X(c) * lit("0.25"))
        if f.cut == 1:
            c = D(X(c) * lit("1.5"))
        elif f.cut == 3:
            c = D(X(c) * lit("0.5"))
        if c > 50:
            c = 50.0
        r.cuts = c
        r.cutsIfTargeted = D(min(X(50), lit("1.5") * c)) if To.target == 3 else c
    K = D(X(inp.fighterA.rating + inp.fighterB.rating) / 3 + 12)
    for r, eff, effo, effT, effTo, e, eo, p in ((ra, effA, effB, effTA, effTB, eA, eB, pA),
                                                 (rb, effB, effA, effTB, effTA, eB, eA, pB)):
        s = D(X(eff.SPD) * e)
        g = D(X(effo.AGL) * eo)
        if eko:
            h = D(X(hit_eko(effT, effTo, s, g)) * p)
            j = h
        elif rules == AMATEUR:
            h = D(X(hit_amateur(effT, effTo, s, g, K)) * p)
            j = h
        else:
            h = D(X(hit_standard(effT, effTo, s, g, K)) * p)
            j = D(X(hit_standard(effT, effTo, D(lit("1.5") * s), g, K)) * p)
        r.hitChance, r.jabHitChance = h, j
        P = X(effT.POW)
        n = Round(9 * X(effT.AGG))
        r.powerLanded = Round(min(X(n), 3 * P) * p * h)
        r.rightsLanded = Round(min(max(X(n) - 3 * P, X(0)), 3 * P) * p * h)
        r.jabsLanded = Round(max(X(n) - 6 * P, X(0)) * p * j)
        r.thrown = Round(X(n) * p)
        r.landed = r.powerLanded + r.jabsLanded + r.rightsLanded
        r.hitPct = D(X(r.landed) / r.thrown * 100)
    return res


def decide_round(res, rules):
    ra, rb = res.A, res.B
    rA, rB = ra.stunRatioCaused, rb.stunRatioCaused
    dec = Rec(score=0, won=0, lost=0)
    for key, r in (("pointsA", ra), ("pointsB", rb)):
        if rules in (STANDARD, PROFESSIONAL):
            dec[key] = 4 * r.powerLanded + 2 * r.jabsLanded + 3 * r.rightsLanded
        elif rules in (AMATEUR, EKO):
            dec[key] = r.powerLanded + r.jabsLanded + r.rightsLanded
        else:
            dec[key] = 0
    pa, pb = dec.pointsA, dec.pointsB
    dec.myKnockdowns = knockdown_count(rB)
    dec.hisKnockdowns = knockdown_count(rA)
    if rules == BARE:
        if (rA < 2 and rB < 2) or rA == rB:
            dec.text = "Round is a 0-0 tie"
        elif rA > rB and rA < 2.5:
            dec.text, dec.score, dec.won = "Fighter A wins round 1-0", 1, 1
        elif rB > rA and rB < 2.5:
            dec.text, dec.score, dec.lost = "Fighter B wins round 1-0", -1, 1
        elif rA >= 2.5:
            dec.text = "Fighter A wins fight by KO"
        elif rB >= 2.5:
            dec.text = "Fighter B wins fight by KO"
        else:
            dec.text = "undefined round decision"
    elif rules == AMATEUR:
        dec.score = pa - pb
        if rA >= 2.5:
            dec.text = "Fighter A wins fight by KO"
        elif rB >= 2.5:
            dec.text = "Fighter B wins fight by KO"
        elif pa > pb:
            dec.text, dec.won = "Fighter A wins round %d-%d" % (pa, pb), 1
        elif pa < pb:
            dec.text, dec.lost = "Fighter B wins round %d-%d" % (pa, pb), 1
        else:
            dec.text = "Round is a %d-%d tie" % (pa, pb)
    elif rA < 1.5 and rB < 1.5:
        powA, powB = ra.powerLanded, rb.powerLanded
        lA, tA, lB, tB = ra.landed, ra.thrown, rb.landed, rb.thrown
        if 10 * pa > 11 * pb:
            dec.text, dec.score, dec.won = "Fighter A wins round 10-9", 1, 1
        elif 10 * pb > 11 * pa:
            dec.text, dec.score, dec.lost = "Fighter B wins round 10-9", -1, 1
        elif 10 * (pa + powA) > 11 * (pb + powB):
            dec.text, dec.score = "Fighter A wins round 10-9, with power punching", 1
        elif 10 * (pb + powB) > 11 * (pa + powA):
            dec.text, dec.score = "Fighter B wins round 10-9, with power punching", -1
        elif 5 * lA * tB > 6 * lB * tA:
            dec.text, dec.score = "Fighter A wins round 10-9, with more accuracy", 1
        elif 5 * lB * tA > 6 * lA * tB:
            dec.text, dec.score = "Fighter B wins round 10-9, with more accuracy", -1
        else:
            dec.text = "Round is a 10-10 tie"
    else:
        a_wins = rA > rB
        r = rA if a_wins else rB
        who, sign = ("A", 1) if a_wins else ("B", -1)
        k = Round(X(r) * 100)
        if 150 <= k <= 199:
            text, n = "Fighter %s wins round 10-9 by stunning opponent", 1
        elif 200 <= k <= 237:
            text, n = "Fighter %s wins round 10-8 by KDing opponent", 2
        elif 238 <= k <= 249:
            text, n = "Fighter %s wins round 10-7 for multiple KDs", 3
        else:
            text, n = "Fighter %s wins fight by KO", 0
        dec.text = text % who
        dec.score = sign * n
        if a_wins:
            dec.won = n
        else:
            dec.lost = n
    return dec


# ---------------------------------------------------------------------------------------------
# The main window as the model sees it

BLACK, RED, GREEN, BLUE, CYAN = "#000000", "#ff0000", "#008000", "#0000ff", "#80ffff"
FIELDS = ["str", "kp", "spd", "agl", "chn", "con", "hgt", "rating", "status", "agg", "pow", "def"]


COVERAGE = Counter()  # what the random rounds reached, for --stats


class Window:
    """Texts, hints, colours, selections and checks of the main window and Decision Capture."""

    def __init__(self):
        self.c = {}  # name -> {text, hint, color, index, checked, enabled}
        defaults = {"str": "14", "spd": "12", "chn": "10", "kp": "0", "agl": "13", "con": "15",
                    "hgt": "5", "rating": "0", "status": "0", "agg": "6", "pow": "6", "def": "8"}
        for side in "12":
            for f in FIELDS:
                hint = "0.00" if f in ("str", "spd", "chn", "agl", "agg", "pow") else ""
                self.edit("txt%s%s" % (f, side), defaults[f], hint)
            self.edit("txtend" + side, "100.0", "150")
            for name, idx in (("cut", 0), ("build", 6), ("style", 0), ("target", 0)):
                self.c["cmb%s%s" % (name, side)] = dict(index=idx, enabled=True)
            self.c["chkcheat" + side] = dict(checked=False)
            results = [("total", "70", "", BLACK), ("wgtmax", "146", "", BLACK),
                       ("wgtmin", "140", "", BLACK), ("wgtnr", "146.1", "", BLACK),
                       ("aploss", "0", "", BLACK), ("enddam", "6.9", "7.4", BLACK),
                       ("fat", "1.5", "", BLACK), ("aftrnd", "95.0", "142.0", BLACK),
                       ("stundam", "6.9", "", BLACK), ("stunchin", "0.69", "", RED),
                       ("cuts", "7.0", "4.0", BLUE), ("damage", "0", "0", RED),
                       ("hitp", "52", "", BLACK)]
            for f, text, hint, color in results:
                self.edit("txt%s%s" % (f, side), text, hint, color)
            self.edit("lblpunches" + side, "28 of 54 - 8 pp, 12 jabs, 8 rights - 80 points", "",
                      CYAN)
        self.edit("txtenddif", "+0.0", "Damage + Fatigue Difference", GREEN)
        self.edit("txtdiff", "+0.0%", "Endurance Advantage Gain", GREEN)
        self.edit("lbldecision", "Round is a 10-10 tie", "", CYAN)
        self.c["chkweight"] = dict(checked=False)
        for f in ("txtscore", "txtwon", "txtlost", "txtmy", "txthis"):
            self.edit("dec." + f, "0", "0")
        self.rules = STANDARD
        self.messages = []
        self.cov = []  # what the last recalculation reached, for --stats

    def edit(self, name, text, hint, color=BLACK):
        self.c[name] = dict(text=text, hint=hint, color=color, enabled=True)

    def text(self, name):
        return self.c[name]["text"]

    def set_hint(self, name, hint):
        self.c[name]["hint"] = hint
        if "E" in hint:
            self.cov.append("exponent form shown")

    def set_result(self, name, text):
        self.c[name]["text"] = text
        if "E" in text and not text.startswith(("F", "R")):
            self.cov.append("exponent form shown")

    # --- user actions -------------------------------------------------------------------------
    def user(self, action):
        try:
            action()
        except ConvertError as e:
            COVERAGE["message: " + str(e).split(" is ")[1]] += 1
            self.messages.append(str(e))

    def type_text(self, name, text):
        limit = 5 if name.startswith("txtend") else 2
        self.set_text(name, text[:limit])

    def set_text(self, name, text):
        if self.c[name]["text"] == text:
            return
        self.c[name]["text"] = text
        self.on_input_changed()

    def choose(self, name, index):
        self.c[name]["index"] = index
        self.on_input_changed()

    def click_check(self, name):
        self.c[name]["checked"] = not self.c[name]["checked"]
        self.on_input_changed()

    def menu_rules(self, rules):
        self.rules = rules
        if rules == PROFESSIONAL:
            for side in "12":
                self.c["cmbcut" + side]["index"] = 1
                self.c["cmbcut" + side]["enabled"] = False
            for side in "12":
                self.set_text("txtrating" + side, "12")
            for side in "12":
                self.c["txtrating" + side]["enabled"] = False
        else:
            for side in "12":
                self.c["txtrating" + side]["enabled"] = True
                self.c["cmbcut" + side]["enabled"] = True
        self.calculate_round()

    # --- the recalculation driver -------------------------------------------------------------
    def clamp(self, name):
        text = self.text(name)
        if classify(text) != NT_NUMBER:
            return False
        v = str_to_int(text)
        if name.startswith("txthgt"):
            if v < -2:
                self.set_text(name, "-2")
            elif v > 25:
                self.set_text(name, "25")
        elif name[3:-1] in ("kp", "status"):
            if v < 0:
                self.set_text(name, "0")
        elif name[3:-1] != "rating":
            if v <= 0:
                self.set_text(name, "1")
        return True

    def on_input_changed(self):
        for side in "12":
            for f in FIELDS:
                if not self.clamp("txt%s%s" % (f, side)):
                    return
        self.calculate_round()

    def read_fighter(self, side):
        t = lambda f: str_to_int(self.text("txt%s%s" % (f, side)))
        f = Rec()
        for k in ("STR", "SPD", "CHN", "KP", "AGL", "CON", "HGT"):
            f[k] = float(t(k.lower()))
        f.cut = self.c["cmbcut" + side]["index"] + 1
        f.build = self.c["cmbbuild" + side]["index"] - 3
        f.rating = signed8(t("rating"))
        f.status = signed8(t("status"))
        return f

    def read_tactics(self, side):
        t = lambda f: float(str_to_int(self.text("txt%s%s" % (f, side))))
        T = Rec(AGG=t("agg"), POW=t("pow"), DEF=t("def"))
        T.REST = D(20 - X(T.AGG) - T.POW - T.DEF)
        T.style = self.c["cmbstyle" + side]["index"]
        T.target = self.c["cmbtarget" + side]["index"]
        return T

    def calculate_round(self):
        self.cov = []
        fA, tA = self.read_fighter("1"), self.read_tactics("1")
        total = Round(stat_total(fA))
        self.set_result("txttotal1", int_text(total))
        self.set_result("txtaploss1", int_text(ap_loss(fA.status, total,
                                                       self.rules == PROFESSIONAL)))
        fB, tB = self.read_fighter("2"), self.read_tactics("2")
        total = Round(stat_total(fB))
        self.set_result("txttotal2", int_text(total))
        self.set_result("txtaploss2", int_text(ap_loss(fB.status, total,
                                                       self.rules == PROFESSIONAL)))
        for side, f in (("1", fA), ("2", fB)):
            mw = max_weight(f)
            W = Trunc(mw)
            self.set_result("txtwgtmax" + side, int_text(W))
            self.set_result("txtwgtmin" + side, int_text(min_weight(W, f.CON)))
            # Straight into the format: not rounded to double first.
            self.set_result("txtwgtnr" + side, fixed(4, 1, X(mw) - lit("0.1")))
        pct = {}
        for side, f in (("1", fA), ("2", fB)):
            text = self.text("txtend" + side)
            if classify(text) != NT_NUMBER:
                return
            pct[side] = str_to_float(text)
            con = X(f.CON) + f.CHN if self.rules == EKO else X(f.CON)
            self.set_hint("txtend" + side, fixed(4, 1, con * 10 * pct[side] / 100))
        if pct["1"] <= 0 or pct["2"] <= 0:
            self.cov.append("stop: endurance 0 or below")
            return
        inp = Rec(fighterA=fA, fighterB=fB, tacticsA=tA, tacticsB=tB, rules=self.rules,
                  pctA=pct["1"], pctB=pct["2"], cheatA=self.c["chkcheat1"]["checked"],
                  cheatB=self.c["chkcheat2"]["checked"], weightCheck=self.c["chkweight"]["checked"])
        res = compute_round(inp)
        dec = decide_round(res, self.rules)
        self.cov.append("%s: %s" % (RULE_ITEMS[self.rules][:-1], "".join(
            "#" if ch.isdigit() else ch for ch in dec.text).replace("##", "#")))
        for r in (res.A, res.B):
            if r.stoppageTime:
                self.cov.append("stoppage time")
            if r.hitChance == 1.0:
                self.cov.append("hit chance capped")
        if min(res.A.stunRatioCaused, res.B.stunRatioCaused) >= 1.5:
            self.cov.append("both ratios 1.5 or more")
        if inp.weightCheck and res.A.weightMax != res.B.weightMax:
            self.cov.append("weight bonus")
        if res.A.cuts == 50 or res.B.cuts == 50:
            self.cov.append("cuts at 50")
        self.show(inp, res, dec)

    def show(self, inp, res, dec):
        sides = (("1", res.A, inp.fighterA), ("2", res.B, inp.fighterB))
        for side, r, f in sides:
            self.set_hint("txtstr" + side, fixed(4, 2, r.deltaSTR))
            self.set_hint("txtspd" + side, fixed(4, 2, r.deltaSPD))
            self.set_hint("txtagl" + side, fixed(4, 2, r.deltaAGL))
            self.set_hint("txtchn" + side, fixed(4, 2, r.deltaCHN))
            self.set_hint("txtagg" + side, fixed(3, 2, r.deltaAGG))
            self.set_hint("txtpow" + side, fixed(3, 2, r.deltaPOW))
        for side, r, f in sides:
            self.set_result("txtfat" + side, fixed(3, 1, r.fatigue))
        for side, r, f in sides:
            self.set_result("txtenddam" + side, fixed(4, 1, r.enduranceDealt))
            self.set_hint("txtenddam" + side, fixed(2, 1, r.rawDealt))
        for side, r, f in sides:
            hint = fixed(4, 1, r.enduranceAfter)
            self.set_hint("txtaftrnd" + side, hint)
            con = X(f.CON) + f.CHN if self.rules == EKO else X(f.CON)
            self.set_result("txtaftrnd" + side, fixed(3, 1, X(str_to_float(hint)) * 10 / con))
        for side, r, f in sides:
            self.set_result("txtstundam" + side, fixed(4, 1, r.stunDealt))
        for side, r, f in sides:
            self.set_result("txtstunchin" + side, fixed(3, 2, r.stunRatioCaused))
        for side, r, f in sides:
            self.set_hint("txtstunchin" + side, "")
        for side, r, f in sides:
            if r.stunRatioCaused >= 2.5:
                self.set_hint("txtstunchin" + side, r.stoppageTime)
        if res.lossLeft >= res.lossRight:
            self.c["txtenddif"].update(text="+" + fixed(4, 1, res.lossDifference), color=GREEN)
        else:
            self.c["txtenddif"].update(text=fixed(4, 1, res.lossDifference), color=RED)
        x1 = D(X(str_to_float(self.text("txtaftrnd1"))) / str_to_float(self.text("txtend1")))
        x2 = D(X(str_to_float(self.text("txtaftrnd2"))) / str_to_float(self.text("txtend2")))
        if x1 >= x2:
            self.c["txtdiff"].update(text="+" + fixed(2, 1, res.advantageGain) + "%", color=GREEN)
        else:
            self.c["txtdiff"].update(text=fixed(2, 1, res.advantageGain) + "%", color=RED)
        for side, r, f in sides:
            self.set_result("txtcuts" + side, fixed(3, 1, r.cuts))
            opp_target = (inp.tacticsB if side == "1" else inp.tacticsA).target
            self.set_hint("txtcuts" + side, fixed(3, 1, r.cutsIfTargeted) if opp_target == 3 else
                          self.text("txtcuts" + side))
        for side, r, f in sides:
            points = dec.pointsA if side == "1" else dec.pointsB
            line = "%d of %d - %d pp, %d jabs, %d rights - %d points" % (
                r.landed, r.thrown, r.powerLanded, r.jabsLanded, r.rightsLanded, points)
            self.set_result("lblpunches" + side, line)
            self.set_result("txthitp" + side, int_text(Round(r.hitPct)))
        for f in ("txtscore", "txtwon", "txtlost"):
            self.set_hint("dec." + f, "0")
        self.set_hint("dec.txtmy", int_text(dec.myKnockdowns))
        self.set_hint("dec.txthis", int_text(dec.hisKnockdowns))
        self.set_result("lbldecision", dec.text)
        self.set_hint("dec.txtscore", int_text(dec.score))
        self.set_hint("dec.txtwon", int_text(dec.won))
        self.set_hint("dec.txtlost", int_text(dec.lost))


# ---------------------------------------------------------------------------------------------
# Random rounds


def stat_text(rng, lo, hi):
    return str(rng.randint(lo, hi))


def random_endurance(rng):
    u = rng.random()
    if u < 0.4:
        return "%.1f" % rng.uniform(30.0, 100.0)
    if u < 0.55:
        return "%.1f" % rng.uniform(0.1, 100.0)
    if u < 0.65:
        return "100.0"
    if u < 0.75:
        return str(rng.randint(1, 100))
    if u < 0.80:
        return "%.1f" % rng.uniform(100.0, 999.9)
    if u < 0.85:
        return rng.choice(["57.3", "3", "0.5", "12.25", "33.33", "66.67", "99.99", "1.05"])
    if u < 0.88:
        return rng.choice([".5", "5.", "7.", ".25", "010.5"])
    if u < 0.92:
        return rng.choice(["0", "0.0", "-3", "-0.5", "-"])
    if u < 0.96:
        return rng.choice(["", ".", "x", "1 "])
    return rng.choice(["1.2.3", "-.", "..5"])


def random_fighter(rng):
    """Texts for one fighter's 12 fields: mostly in league ranges, with capped and odd cases."""
    u = rng.random()
    t = {}
    for f in ("str", "spd", "agl", "chn", "con"):
        t[f] = stat_text(rng, 8, 22) if u < 0.6 else stat_text(rng, 1, 99) if u < 0.7 else \
            stat_text(rng, 5, 30)
    t["kp"] = stat_text(rng, 0, 6) if u < 0.6 else stat_text(rng, 0, 20) if u < 0.9 else \
        stat_text(rng, 0, 99)
    if rng.random() < 0.15:  # KP above a third of STR: the cap acts
        s = rng.randint(3, 30)
        t["str"], t["kp"] = str(s), str(rng.randint(s // 3 + 1, min(99, s)))
    t["hgt"] = stat_text(rng, -2, 25)
    t["rating"] = stat_text(rng, -9, 40)
    t["status"] = stat_text(rng, 0, 40)
    tactics = [rng.randint(1, 14) for _ in range(3)]
    if u < 0.6:
        tactics = [rng.randint(3, 10) for _ in range(3)]
    if rng.random() < 0.4:  # tactics summing to exactly 20
        a = rng.randint(1, 18)
        b = rng.randint(1, 19 - a)
        tactics = [a, b, 20 - a - b]
    t["agg"], t["pow"], t["def"] = (str(v) for v in tactics)
    if rng.random() < 0.08:  # out of range: the driver corrects the field
        f = rng.choice(FIELDS)
        t[f] = {"hgt": rng.choice(["-5", "30", "-9", "99"]), "kp": "-4", "status": "-1",
                "rating": "-5"}.get(f, rng.choice(["0", "-7"]))
    if rng.random() < 0.02:  # a field the driver cannot use, or cannot convert
        t[rng.choice(FIELDS)] = rng.choice(["", "-", ".", "1.", ".5", "a"])
    return t


SQUARE_PAIRS = [(4, 1), (9, 1), (16, 1), (25, 1), (2, 2), (8, 2), (18, 2), (3, 3), (12, 3),
                (27, 3), (4, 4), (9, 4), (16, 4), (5, 5), (20, 5), (6, 6), (24, 6), (7, 7), (8, 8),
                (18, 8), (9, 9), (10, 10), (12, 12)]
NICE = [1, 2, 4, 5, 8, 10, 16, 20, 25]


def nice_fighter(rng):
    """A fighter whose damage figures are finite decimals: sqrt(SPD x AGG) whole, AGL and DEF
    (and AGL + CHN - 10) dividing a power of ten. Such values sit on the halves of fixed and
    Round far more often than random ones, where extended and double arithmetic part."""
    spd, agg = rng.choice(SQUARE_PAIRS)
    agl = rng.choice([4, 5, 8, 10, 16, 20, 25])
    chn = max(1, rng.choice(NICE) + 10 - agl)
    t = dict(str=rng.randint(5, 30), kp=rng.choice([0, 0, 1, 2, 5]), spd=spd, agl=agl, chn=chn,
             con=rng.choice([5, 8, 10, 12, 15, 16, 20, 25]), hgt=rng.choice([0, 2, 5, 10]),
             rating=rng.choice([0, 0, 3, 6, -3]), status=rng.choice([0, 5, 6, 10, 29]), agg=agg,
             pow=rng.randint(1, 12), def_=rng.choice([1, 2, 4, 5, 8, 10]))
    t["def"] = t.pop("def_")
    return {k: str(v) for k, v in t.items()}


class Session:
    """Keeps the model window and the script lines of one pugcalc process in step."""

    def __init__(self):
        self.w = Window()
        self.lines = []

    def type(self, name, text):
        self.lines.append("type frmmain.%s %s" % (name, json.dumps(text)))
        self.w.user(lambda: self.w.type_text(name, text))

    def choose(self, name, index):
        if self.w.c[name]["index"] == index:
            return
        self.lines.append("choose frmmain.%s %d" % (name, index))
        self.w.user(lambda: self.w.choose(name, index))

    def check(self, name, value):
        if self.w.c[name]["checked"] != value:
            self.lines.append("click frmmain." + name)
            self.w.user(lambda: self.w.click_check(name))

    def rules(self, rules):
        self.lines.append("menu " + RULE_ITEMS[rules])
        self.w.user(lambda: self.w.menu_rules(rules))


def random_round(rng, s):
    """Appends one random round's actions to the session; returns a description."""
    desc = {}
    if rng.random() < 0.7:
        rules = rng.randrange(5)
        s.rules(rules)
        desc["rules"] = RULE_ITEMS[rules]
    full = rng.random() < 0.75
    nice = full and rng.random() < 0.35
    for side in "12":
        texts = nice_fighter(rng) if nice else random_fighter(rng)
        names = list(FIELDS)
        if not full:
            names = rng.sample(names, rng.randint(1, 4))
        if rng.random() < 0.3:
            rng.shuffle(names)
        for f in names:
            if f == "rating" and s.w.rules == PROFESSIONAL:
                continue
            s.type("txt%s%s" % (f, side), texts[f])
            desc["txt%s%s" % (f, side)] = texts[f]
        if s.w.rules != PROFESSIONAL:
            s.choose("cmbcut" + side, rng.randrange(3))
        s.choose("cmbbuild" + side, rng.randrange(7))
        plain = nice and rng.random() < 0.6
        s.choose("cmbstyle" + side, 0 if plain else rng.randrange(9))
        s.choose("cmbtarget" + side, rng.randrange(4))
        s.check("chkcheat" + side, not plain and rng.random() < 0.25)
    s.check("chkweight", not nice and rng.random() < 0.4)
    for side in "12":
        if full or rng.random() < 0.5:
            if nice:
                e = rng.choice(["100", "100.0", "50", "25", "12.5", "75", "80", "40"])
            else:
                e = random_endurance(rng) if rng.random() < 0.7 else "100.0"
            s.type("txtend" + side, e)
            desc["txtend" + side] = e
    return desc


# Rounds on the edges where one rounding step decides the last digit shown: each was found by
# searching for inputs where storing one more (or one fewer) intermediate as a double changes
# a text. Rules | A's fields (in FIELDS order) | A's cut, build, style, target, cheat, endurance
# | the same for B | weight check.
EDGE_ROUNDS = [
    "Standard1 | 1 0 12 35 10 15 0 0 0 6 6 8 | 0 3 0 0 0 100.0 | 14 0 12 13 10 15 5 0 0 6 6 8 "
    "| 0 6 0 0 0 100.0 | 0",  # listed weight straight into the format: 68.7, not 68.8
    "Standard1 | 35 0 12 91 10 15 20 0 0 6 6 8 | 0 3 0 0 0 100.0 | 14 0 12 13 10 15 5 0 0 6 6 8 "
    "| 0 6 0 0 0 100.0 | 0",  # MaxWeight is the double 176, just above its extended value
    "Standard1 | 16 1 12 13 10 15 5 0 0 6 7 7 | 1 3 0 0 0 100.0 | 14 0 12 13 8 15 5 0 0 6 6 8 "
    "| 1 3 0 0 0 100.0 | 0",  # stun penalty on B
    "EKO1 | 9 5 27 8 18 5 0 3 10 3 12 8 | 2 4 0 2 0 40 | 24 5 25 20 1 16 5 3 10 1 4 8 "
    "| 1 2 8 3 1 80 | 0",  # advantageGain stored as a double
    "Standard1 | 23 0 20 20 1 10 5 0 0 5 5 5 | 1 1 0 2 0 75 | 11 1 9 10 4 5 5 -3 6 4 5 5 "
    "| 0 6 0 0 0 50 | 0",  # lossDifference stored as a double
    "BareKnuckles1 | 18 5 12 8 10 12 2 0 10 12 6 2 | 1 0 0 2 0 50 | 25 0 27 4 14 5 2 0 0 3 3 4 "
    "| 2 4 0 1 0 80 | 0",  # q is the double 0.05
    "Professional1 | 7 7 59 12 67 71 13 12 34 14 12 12 | 1 6 4 3 0 81.5 | 22 0 11 14 10 19 11 12 "
    "14 8 9 8 | 1 3 5 2 0 50.6 | 0",  # endurance hint straight into the format
    "Amateur1 | 13 4 10 18 15 22 14 14 16 4 5 5 | 1 6 8 3 1 71.9 | 3 3 15 15 20 12 11 27 33 9 8 "
    "10 | 2 3 7 1 0 84.5 | 0",  # after-round percentage straight into the format
    "Amateur1 | 14 2 3 5 7 12 2 -3 29 3 1 4 | 0 6 2 1 0 80 | 8 0 8 8 12 15 10 0 5 2 4 1 "
    "| 0 6 0 3 0 100.0 | 0",  # each cut step stored
    "Professional1 | 23 0 5 10 10 16 0 12 6 5 9 2 | 1 6 0 2 0 100.0 | 11 0 3 4 11 25 0 12 10 3 5 "
    "10 | 1 3 0 1 0 80 | 0",  # the endurance fraction stored
    "Amateur1 | 3 2 13 19 13 11 22 29 1 6 9 6 | 1 1 1 2 0 34.5 | 3 3 10 10 8 21 23 22 16 4 7 9 "
    "| 1 0 2 2 0 57.3 | 0",  # enduranceStart from the percentage, not the fraction
    "BareKnuckles1 | 27 1 12 10 4 25 2 0 10 12 6 10 | 0 5 0 2 0 25 | 22 0 9 10 5 5 10 0 5 9 3 10 "
    "| 0 3 0 1 0 40 | 0",  # the head factor is the double 1.2
    "Professional1 | 18 0 20 8 10 25 10 12 5 5 11 8 | 1 1 0 1 0 100 | 23 5 4 8 22 12 10 12 0 1 10 "
    "2 | 1 1 3 1 0 80 | 0",  # the body factor is the double 0.8
    "Amateur1 | 22 5 5 5 25 15 0 -3 5 5 12 5 | 0 5 0 0 0 50 | 28 2 18 20 1 5 10 0 10 2 5 8 "
    "| 1 3 2 1 0 100 | 0",  # R stored before R4
    "Standard1 | 21 5 4 5 21 10 2 3 0 1 7 2 | 0 0 1 1 1 100.0 | 10 0 16 20 1 16 0 -3 10 1 12 10 "
    "| 1 2 0 3 0 75 | 0",  # E1 stored
    "BareKnuckles1 | 21 0 12 5 6 16 10 3 0 12 9 8 | 0 0 3 1 0 12.5 | 30 5 8 5 13 5 0 6 5 8 12 4 "
    "| 0 5 1 0 0 25 | 0",  # the counter lead x stored
    "Professional1 | 27 2 12 5 7 12 0 12 6 3 3 10 | 1 2 6 2 1 100.0 | 21 0 10 16 1 15 0 12 29 10 "
    "4 8 | 1 5 0 2 0 50 | 0",  # k of the hit chance stored (a power punch on the half)
    "BareKnuckles1 | 21 4 17 10 14 16 13 -3 17 9 9 9 | 0 2 6 1 0 70.2 | 13 12 9 16 6 15 5 25 30 "
    "10 8 2 | 1 1 4 0 0 46.7 | 1",  # the weight bonus stored
]


def edge_round(s, line):
    parts = [p.split() for p in line.split("|")]
    rules = RULE_ITEMS.index(parts[0][0])
    s.rules(rules)
    for side, fields, lists in (("1", parts[1], parts[2]), ("2", parts[3], parts[4])):
        for f, text in zip(FIELDS, fields):
            if not (f == "rating" and rules == PROFESSIONAL):
                s.type("txt%s%s" % (f, side), text)
        for name, value in zip(("cut", "build", "style", "target"), lists):
            if not (name == "cut" and rules == PROFESSIONAL):
                s.choose("cmb%s%s" % (name, side), int(value))
        s.check("chkcheat" + side, lists[4] == "1")
        s.type("txtend" + side, lists[5])
    s.check("chkweight", parts[5][0] == "1")
    return {"edge": line}


def repair(rng, s):
    """Types a sound value into most fields that a round left unusable."""
    for side in "12":
        name = "txtend" + side
        try:
            str_to_float(s.w.text(name))
        except ConvertError:
            if rng.random() < 0.8:
                s.type(name, "%.1f" % rng.uniform(30.0, 100.0))
    for side in "12":
        for f in FIELDS:
            name = "txt%s%s" % (f, side)
            text = s.w.text(name)
            try:
                ok = classify(text) == NT_NUMBER and str_to_int(text) is not None
            except ConvertError:
                ok = False
            if not ok and s.w.c[name]["enabled"]:
                s.type(name, str(rng.randint(5, 15)))


# ---------------------------------------------------------------------------------------------
# Comparison with pugcalc


def expected_state(w):
    """The model's view of the compared controls: {(form, control, key): value}."""
    out = {}
    for name, c in w.c.items():
        form, ctl = ("frmdecision", name[4:]) if name.startswith("dec.") else ("frmmain", name)
        for k, v in c.items():
            out[(form, ctl, k)] = v
    for i, item in enumerate(RULE_ITEMS):
        out[("frmmain", "menu:" + item, "checked")] = (w.rules == i)
    return out


def actual_state(dumps, keys):
    out = {}
    for form, ctl, k in keys:
        if ctl.startswith("menu:"):
            out[(form, ctl, k)] = dumps[form]["menu"][ctl[5:]][k]
        else:
            out[(form, ctl, k)] = dumps[form]["controls"].get(ctl, {}).get(k, "<missing>")
    return out


def run_chunk(pugcalc, rounds, rng, first_index, workdir, edges=()):
    """Runs the edge rounds and `rounds` random rounds in one pugcalc process; returns the
    list of mismatches. Round 0 is the state at start."""
    s = Session()
    expected = []
    descs = []
    marks = []
    rounds += len(edges)
    for i in range(rounds + 1):
        if i == 0:
            descs.append({"start": True})
        elif i <= len(edges):
            descs.append(edge_round(s, edges[i - 1]))
        else:
            descs.append(random_round(rng, s))
            repair(rng, s)
        s.lines += ["dump frmmain", "dump frmdecision", "messages"]
        expected.append((expected_state(s.w), list(s.w.messages)))
        COVERAGE.update(s.w.cov)
        s.w.messages.clear()
        marks.append(len(s.lines))
    script = "\n".join(s.lines) + "\n"
    proc = subprocess.run([pugcalc, "-"], input=script, capture_output=True, text=True,
                          cwd=workdir, timeout=600)
    if proc.returncode != 0:
        raise RuntimeError("pugcalc exited with %d: %s" % (proc.returncode, proc.stderr.strip()))
    out = [json.loads(line) for line in proc.stdout.splitlines() if line.strip()]
    if len(out) != 3 * (rounds + 1):
        raise RuntimeError("pugcalc printed %d lines, expected %d" % (len(out), 3 * (rounds + 1)))
    mismatches = []
    for i in range(rounds + 1):
        dmain, ddec, msgs = out[3 * i:3 * i + 3]
        exp, exp_msgs = expected[i]
        act = actual_state({"frmmain": dmain, "frmdecision": ddec}, exp.keys())
        diffs = [(k, exp[k], act[k]) for k in exp if exp[k] != act[k]]
        got_msgs = [m["text"] for m in msgs["messages"]]
        if got_msgs != exp_msgs:
            diffs.append((("messages", "", ""), exp_msgs, got_msgs))
        if diffs:
            start = marks[i - 1] if i > 0 else 0
            label = ("start" if i == 0 else "edge round %d" % i if i <= len(edges) else
                     "random round %d" % (first_index + i - len(edges)))
            mismatches.append(dict(round=label, diffs=diffs, inputs=descs[i],
                                   script=s.lines[:marks[i]], round_lines=s.lines[start:marks[i]]))
    return mismatches


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--pugcalc", required=True, help="path of the pugcalc program")
    ap.add_argument("--rounds", type=int, default=1000, help="number of random rounds")
    ap.add_argument("--seed", type=int, default=1, help="random seed")
    ap.add_argument("--per-process", type=int, default=100, help="rounds per pugcalc process")
    ap.add_argument("--show", type=int, default=5, help="mismatching rounds to print")
    ap.add_argument("--script-out", help="write the script up to the first mismatch here")
    ap.add_argument("--stats", action="store_true", help="print what the rounds reached")
    args = ap.parse_args()

    _self_check()
    rng = random.Random(args.seed)
    mismatches = []
    done = 0
    with tempfile.TemporaryDirectory(prefix="crosscheck-") as workdir:
        try:
            first = True
            while first or done < args.rounds:
                n = min(args.per_process, args.rounds - done)
                edges = EDGE_ROUNDS if first else ()
                mismatches += run_chunk(args.pugcalc, n, rng, done, workdir, edges)
                done += n
                first = False
        except (RuntimeError, subprocess.TimeoutExpired, json.JSONDecodeError) as e:
            print("round_crosscheck: %s" % e, file=sys.stderr)
            return 2
    if args.stats:
        for k, v in sorted(COVERAGE.items()):
            print("%7d  %s" % (v, k))
    if not mismatches:
        print("round_crosscheck: %d edge rounds and %d random rounds (seed %d), every field agrees"
              % (len(EDGE_ROUNDS), done, args.seed))
        return 0
    print("round_crosscheck: %d of %d rounds disagree (the start, %d edge rounds, %d random "
          "rounds with seed %d)" % (len(mismatches), 1 + len(EDGE_ROUNDS) + done,
                                    len(EDGE_ROUNDS), done, args.seed))
    for m in mismatches[:args.show]:
        print("%s, inputs %s" % (m["round"], json.dumps(m["inputs"])))
        for key, exp, act in m["diffs"][:12]:
            print("  %s.%s %s: expected %s, pugcalc %s" %
                  (key[0], key[1], key[2], json.dumps(exp), json.dumps(act)))
    if args.script_out:
        with open(args.script_out, "w") as f:
            f.write("\n".join(mismatches[0]["script"]) + "\n")
    return 1


if __name__ == "__main__":
    sys.exit(main())
