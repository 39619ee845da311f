#pragma once
// The texts the main window shows after a calculation, built without any window so that
// the window only copies them into its controls.
#include <cstdint>
#include <string>

#include "engine/bout/round.h"

constexpr uint32_t kColorGreen = 0x008000;
constexpr uint32_t kColorRed = 0xFF0000;

// Figures of one fighter as entered: txttotal, txtaploss, txtwgtmax, txtwgtmin, txtwgtnr.
struct ProfileTexts {
  std::string total, apLoss, weightMax, weightMin, weightListed;
  int apLossPoints = 0;  // the AP loss shown, as a number
};
ProfileTexts buildProfileTexts(const Fighter& f, bool professional);

// Endurance in points for the txtend hint: CON x 10 x pct / 100, CON + CHN under EKO.
std::string enduranceHintText(const Fighter& f, double endurancePct, bool eko);

// The fields numbered 1 (what Fighter A does or suffers) or 2 (Fighter B).
struct SideTexts {
  // Hints of txtstr, txtspd, txtagl, txtchn, txtagg, txtpow.
  std::string strHint, spdHint, aglHint, chnHint, aggHint, powHint;
  std::string fatigue;                     // txtfat text
  std::string endDam, endDamHint;          // txtenddam: damage dealt, raw damage dealt
  std::string afterRoundHint, afterRound;  // txtaftrnd: points (hint), percentage (text)
  std::string stunDam;                     // txtstundam text
  std::string stunChin, stunChinHint;      // txtstunchin: ratio caused, stoppage time
  std::string cuts, cutsHint;              // txtcuts
  std::string hitPct;                      // txthitp text
  std::string punches;                     // lblpunches caption
};

struct RoundTexts {
  SideTexts A, B;
  std::string endDif;  // txtenddif
  uint32_t endDifColor = kColorGreen;
  std::string diff;  // txtdiff
  uint32_t diffColor = kColorGreen;
  std::string decision;  // lbldecision
};

RoundTexts buildRoundTexts(const RoundInput& in, const RoundResult& r, const Decision& d);

// "28 of 54 - 8 pp, 12 jabs, 8 rights - 80 points"
std::string punchLine(const SideResult& s, int points);
