/*
 * Reads both fighters, their tactics and the options from the main window, computes one round and
 * writes the outcome back into the controls. CalculateRound gathers the input and can stop early;
 * WriteRoundResults does the computing and fills in both sides, the decision form and, when it is
 * visible, the advisor. The profile texts are written before the endurance checks, so they can be
 * newer than the round results beside them.
 */
#include "advisor/advisor_form.h"
#include "app/capture/decision_form.h"
#include "app/main_form.h"
#include "model/display.h"
#include "model/numbers.h"

void Tfrmmain::CalculateRound() {
  const bool professional = Professional1->checked();
  const bool eko = EKO1->checked();

  TRoundInput in;
  in.fighterA = ReadFighterA();
  in.tacticsA = ReadTacticsA();
  // A's profile is shown before B is read, so if reading B throws, A's total and AP loss are
  // already up to date.
  const TProfileTexts profileA = BuildProfileTexts(in.fighterA, professional);
  A.txttotal.setText(profileA.total);
  A.txtaploss.setText(profileA.apLoss);
  in.fighterB = ReadFighterB();
  in.tacticsB = ReadTacticsB();
  const TProfileTexts profileB = BuildProfileTexts(in.fighterB, professional);
  B.txttotal.setText(profileB.total);
  B.txtaploss.setText(profileB.apLoss);
  for (auto [s, p] : {std::pair{&A, &profileA}, std::pair{&B, &profileB}}) {
    s->txtwgtmax.setText(p->weightMax);
    s->txtwgtmin.setText(p->weightMin);
    s->txtwgtnr.setText(p->weightListed);
  }

  // The sides are checked one after the other, and each hint is set as soon as its own text
  // passes. With 80 for A and an unusable text for B, A's hint is renewed while B's hint and the
  // round results stay as they were.
  if (ClassifyNumberText(A.txtend.text()) != ntNumber) return;
  in.endurancePctA = StrToFloat(A.txtend.text());
  A.txtend.setHint(EnduranceHintText(in.fighterA, in.endurancePctA, eko));
  if (ClassifyNumberText(B.txtend.text()) != ntNumber) return;
  in.endurancePctB = StrToFloat(B.txtend.text());
  B.txtend.setHint(EnduranceHintText(in.fighterB, in.endurancePctB, eko));

  // The round divides by both endurance fractions: an exhausted fighter stops the
  // calculation as an unusable text does, with every result kept.
  if (!(in.endurancePctA > 0) || !(in.endurancePctB > 0)) return;

  in.rules = Rules();
  in.cheatA = A.chkcheat.checked();
  in.cheatB = B.chkcheat.checked();
  in.weightCheck = chkweight.checked();
  WriteRoundResults(in);
}

void Tfrmmain::WriteRoundResults(const TRoundInput& in) {
  // Everything is computed before the first control is written, so an exception from these three
  // steps leaves the previous round's results in place. Both endurance values must be above zero
  // here, which CalculateRound ensures before its call.
  const TRoundResult r = ComputeRound(in);
  const TDecision d = DecideRound(r, in.rules);
  const TRoundTexts t = BuildRoundTexts(in, r, d);
  // The pairs point into the local t, so they are valid only within this call. Each loop below
  // writes A's control first, then B's.
  const std::pair<FighterControls*, const TSideTexts*> sides[] = {{&A, &t.A}, {&B, &t.B}};

  for (auto [s, x] : sides) {
    s->txtstr.setHint(x->strHint);
    s->txtspd.setHint(x->spdHint);
    s->txtagl.setHint(x->aglHint);
    s->txtchn.setHint(x->chnHint);
  }
  for (auto [s, x] : sides) {
    s->txtagg.setHint(x->aggHint);
    s->txtpow.setHint(x->powHint);
  }
  for (auto [s, x] : sides) s->txtfat.setText(x->fatigue);
  for (auto [s, x] : sides) s->txtenddam.setText(x->endDam);
  for (auto [s, x] : sides) s->txtenddam.setHint(x->endDamHint);
  for (auto [s, x] : sides) {
    s->txtaftrnd.setHint(x->afterRoundHint);
    s->txtaftrnd.setText(x->afterRound);
  }
  for (auto [s, x] : sides) s->txtstundam.setText(x->stunDam);
  for (auto [s, x] : sides) s->txtstunchin.setText(x->stunChin);
  A.txtstunchin.setHint("");
  B.txtstunchin.setHint("");
  for (auto [s, x] : sides) s->txtstunchin.setHint(x->stunChinHint);
  txtenddif.setFontColor(t.endDifColor);
  txtenddif.setText(t.endDif);
  txtdiff.setFontColor(t.diffColor);
  txtdiff.setText(t.diff);
  for (auto [s, x] : sides) s->txtcuts.setText(x->cuts);
  for (auto [s, x] : sides) s->txtcuts.setHint(x->cutsHint);
  for (auto [s, x] : sides) s->lblpunches.setCaption(x->punches);
  for (auto [s, x] : sides) s->txthitp.setText(x->hitPct);

  // The decision form is used without a null test, so it must exist before a round is calculated;
  // the advisor, tested below, may be absent.
  Tfrmdecision& dc = *prog.frmdecision;
  dc.txtscore.setHint("0");
  dc.txtwon.setHint("0");
  dc.txtlost.setHint("0");
  dc.txtmy.setHint(t.myKnockdowns);
  dc.txthis.setHint(t.hisKnockdowns);
  lbldecision.setCaption(t.decision);
  dc.txtscore.setHint(t.score);
  dc.txtwon.setHint(t.won);
  dc.txtlost.setHint(t.lost);

  if (prog.frmadvisor && prog.frmadvisor->visible()) {
    // The advised fighter comes first and the opponent second, so the two calls swap the arguments
    // along with the side number. Both pass the fighters as ComputeRound prepared them, not as the
    // fields hold them.
    prog.frmadvisor->RunTacticAdvisor(r.preparedA, r.preparedB, 1);
    prog.frmadvisor->RunTacticAdvisor(r.preparedB, r.preparedA, 2);
  }
}
