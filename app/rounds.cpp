/*
 * Closes a round, takes the last one back, or clears the bout. The three handlers share the
 * history, whose slot n holds the state after round n and the endurance before it, with slot 0 as
 * the starting state. RoundNumber is the round about to be fought, so undo and clear just move it
 * back and redisplay an earlier slot.
 */
#include "app/capture/decision_form.h"
#include "app/main_form.h"
#include "model/numbers.h"

namespace {

void ShowTotals(Tfrmdecision& dc, const BoutHistory& h, int k) {
  dc.txtscore.setText(IntToStr(h.ScoreTotal[k]));
  dc.txtwon.setText(IntToStr(h.WonTotal[k]));
  dc.txtlost.setText(IntToStr(h.LostTotal[k]));
  dc.txtmy.setText(IntToStr(h.MyStunsTotal[k]));
  dc.txthis.setText(IntToStr(h.HisStunsTotal[k]));
}

// Accumulated damage: the exact sum in the hint, the text rounded to a whole number.
void WriteDamage(ui::Edit& field, double damage, const std::string& hint) {
  field.setHint(hint);
  field.setText(IntToStr(Round(damage)));
}

}  // namespace

void Tfrmmain::Button1Click() {
  BoutHistory& h = history;
  const int n = h.RoundNumber;
  // The last round, kMaxRounds, is still recorded; the number then passes the limit and further
  // clicks do nothing.
  if (n > BoutHistory::kMaxRounds) return;
  // Both endurance texts are converted before anything changes, so a field that holds no
  // number leaves the log, totals, damage and round number as they were.
  const double enduranceBeforeA = StrToFloat(A.txtend.text());
  const double enduranceBeforeB = StrToFloat(B.txtend.text());

  Tfrmdecision& dc = *prog.frmdecision;
  dc.memdecision.addLine("Round " + IntToStr(n) + ": " + lbldecision.caption());

  // The hints hold this round's figures and the texts the running totals, so the sum must read the
  // hint.
  h.ScoreTotal[n] = h.ScoreTotal[n - 1] + StrToInt(dc.txtscore.hint());
  h.WonTotal[n] = h.WonTotal[n - 1] + StrToInt(dc.txtwon.hint());
  h.LostTotal[n] = h.LostTotal[n - 1] + StrToInt(dc.txtlost.hint());
  h.MyStunsTotal[n] = h.MyStunsTotal[n - 1] + StrToInt(dc.txtmy.hint());
  h.HisStunsTotal[n] = h.HisStunsTotal[n - 1] + StrToInt(dc.txthis.hint());

  dc.txtround.setText(IntToStr(n + 1));
  ShowTotals(dc, h, n);

  const std::string afterHintA = A.txtaftrnd.hint();
  const std::string afterHintB = B.txtaftrnd.hint();
  const double endA = StrToFloat(A.txtaftrnd.text());
  const double endB = StrToFloat(B.txtaftrnd.text());

  // Damage crosses over: B's txtenddam adds to A's total. With hints of 3.3 and 12.4 the new hint
  // is 15.7 and the text 16; adding to the hint keeps rounding from piling up.
  const double dmgA = Ext(StrToFloat(B.txtenddam.hint())) + StrToFloat(A.txtdamage.hint());
  WriteDamage(A.txtdamage, dmgA, fixed(3, 1, dmgA));
  const double dmgB = Ext(StrToFloat(A.txtenddam.hint())) + StrToFloat(B.txtdamage.hint());
  WriteDamage(B.txtdamage, dmgB, fixed(3, 1, dmgB));

  h.EnduranceBeforeA[n] = enduranceBeforeA;
  h.EnduranceBeforeB[n] = enduranceBeforeB;
  h.DamageAfterA[n] = StrToFloat(A.txtdamage.hint());
  h.DamageAfterB[n] = StrToFloat(B.txtdamage.hint());
  h.RoundNumber = n + 1;

  if (Amateur1->checked()) {
    if (dmgA >= 50) app().showMessage("Fighter A has taken 50 damage. Bout ends in TKO.");
    if (dmgB >= 50) app().showMessage("Fighter B has taken 50 damage. Bout ends in TKO.");
  }
  // If either fighter has nothing left, both endurance fields stay unchanged, though the round is
  // already recorded and can be undone.
  if (endA > 0 && endB > 0) {
    A.txtend.setText(general(endA));
    B.txtend.setText(general(endB));
    A.txtend.setHint(afterHintA);
    B.txtend.setHint(afterHintB);
  } else {
    app().showMessage("Not enough endurance. Bout ends in TKO.");
  }
}

void Tfrmmain::Button2Click() {
  BoutHistory& h = history;
  const int n = h.RoundNumber;
  if (n <= 1) return;
  Tfrmdecision& dc = *prog.frmdecision;
  dc.memdecision.deleteLine(n - 2);
  const int m = n - 1;
  h.RoundNumber = m;
  A.txtend.setText(fixed(4, 1, h.EnduranceBeforeA[m]));
  B.txtend.setText(fixed(4, 1, h.EnduranceBeforeB[m]));
  WriteDamage(A.txtdamage, h.DamageAfterA[m - 1], fixed(4, 1, h.DamageAfterA[m - 1]));
  WriteDamage(B.txtdamage, h.DamageAfterB[m - 1], fixed(4, 1, h.DamageAfterB[m - 1]));
  ShowTotals(dc, h, m - 1);
  dc.txtround.setText(IntToStr(m));
}

void Tfrmmain::btnclearClick() {
  BoutHistory& h = history;
  // Old slots are not erased; each is overwritten when its round is played again.
  h.RoundNumber = 1;
  Tfrmdecision& dc = *prog.frmdecision;
  dc.memdecision.clear();
  ShowTotals(dc, h, 0);
  dc.txtround.setText(IntToStr(h.RoundNumber));
  for (ui::Edit* e : {&A.txtdamage, &B.txtdamage}) {
    e->setHint("0");
    e->setText("0");
  }
  if (ClassifyNumberText(A.txtcon.text()) == ntNumber &&
      ClassifyNumberText(B.txtcon.text()) == ntNumber) {
    A.txtend.setText("100.0");
    B.txtend.setText("100.0");
  }
}
