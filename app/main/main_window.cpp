/*
 * Builds the calculator's main window and keeps its state in the controls: inputs stay as text and
 * list positions, and the rules in force are whichever menu item is checked. SideControls lays out
 * one fighter's fields by side number and turns them into a Fighter and a Tactics record on
 * request. MainWindow adds the shared controls and then the menu, whose items it keeps by role in
 * actions; rules, setRules and showRecentFiles dereference those pointers, so they rely on
 * buildMenu having run in the constructor. The result fields open with fixed figures, which
 * roundAtStart returns as a record.
 */
#include "app/main/main_window.h"

#include <string>
#include <vector>

#include "app/common/app_title.h"
#include "app/common/field_help.h"
#include "app/main/main_captions.h"
#include "base/numbers.h"

namespace {

ui::Rect at(int x, int y, int w = 25, int h = 21) { return {x, y, w, h}; }

// Sets the text and switches its display on. The two are separate: the SideControls constructor
// calls setHint alone on enduranceDamage and damage, so those carry a hint value without this
// function turning their tooltip on.
void showHint(ui::Control& c, const std::string& hint) {
  c.setHint(hint);
  c.setShowHint(true);
}

// Takes an edit out of the user's input: it cannot be typed in, and a tab order of -1 keeps it
// clear of the numbers from 0 to 38 given to the inputs and buttons. The result flag marks it as a
// figure that goes stale when an input is unusable; a field that should not do so must clear the
// flag afterwards.
void resultField(ui::Edit& e, ui::Color color = ui::kBlack) {
  e.readOnly = true;
  e.tabOrder = -1;
  e.result = true;
  e.setFontColor(color);
}

// The side columns are 41 wide and the middle one 49: 456 + 41 = 497 ends before 500, and 500 + 49
// = 549 ends before 552. The left and right values are repeated in main_captions.cpp and have to
// change together with it.
constexpr int kLeftColumn = 456, kMiddleColumn = 500, kRightColumn = 552;

// The round the result fields show until the first recalculation. Its hidden values are not
// what the default fighters give: an Apply before any change works with these.
constexpr const char* kAfterRoundAtStart = "95.0";
constexpr const char* kAfterRoundHintAtStart = "142.0";
constexpr const char* kDamageDealtAtStart = "7.4";
constexpr const char* kStunAtStart = "0.69";
// Kept as a number because it is turned into text twice, inside the punches label and in
// roundAtStart; sharing it keeps the label and the record in agreement.
constexpr int kPointsAtStart = 80;
constexpr const char* kDecisionAtStart = "Round is a 10-10 tie";

}  // namespace

// The fighter block shifts by 200 * (s - 1), so strength stands at x 40 for side 1 and at 240 for
// side 2. The results panel does not shift: each field picks the left or right column from s, and
// what a fighter deals goes to the opponent's column. Both sides get the same starting texts. C++
// builds the members in the order the class declares them, whatever the order of this list, so
// keep the two in step.
SideControls::SideControls(ui::Form* f, int s)
    : side(s),
      strength(f, "txtstr" + std::to_string(s), at(40 + 200 * (s - 1), 40), "14"),
      speed(f, "txtspd" + std::to_string(s), at(40 + 200 * (s - 1), 72), "12"),
      chin(f, "txtchn" + std::to_string(s), at(40 + 200 * (s - 1), 104), "10"),
      knockoutPower(f, "txtkp" + std::to_string(s), at(160 + 200 * (s - 1), 40), "0"),
      agility(f, "txtagl" + std::to_string(s), at(160 + 200 * (s - 1), 72), "13"),
      conditioning(f, "txtcon" + std::to_string(s), at(160 + 200 * (s - 1), 104), "15"),
      height(f, "txthgt" + std::to_string(s), at(160 + 200 * (s - 1), 136), "5"),
      cut(f, "cmbcut" + std::to_string(s), at(40 + 200 * (s - 1), 136, 65), kCutNames),
      build(f, "cmbbuild" + std::to_string(s), at(40 + 200 * (s - 1), 168, 84), kBuildNames),
      rating(f, "txtrating" + std::to_string(s), at(48 + 200 * (s - 1), 240), "0"),
      status(f, "txtstatus" + std::to_string(s), at(104 + 200 * (s - 1), 240), "0"),
      aggression(f, "txtagg" + std::to_string(s), at(48 + 200 * (s - 1), 304), "6"),
      power(f, "txtpow" + std::to_string(s), at(104 + 200 * (s - 1), 304), "6"),
      defense(f, "txtdef" + std::to_string(s), at(160 + 200 * (s - 1), 304), "8"),
      style(f, "cmbstyle" + std::to_string(s), at(48 + 200 * (s - 1), 336, 89), kStyleNames),
      target(f, "cmbtarget" + std::to_string(s), at(48 + 200 * (s - 1), 368, 89), kTargetNames),
      endurance(f, "txtend" + std::to_string(s), at(48 + 200 * (s - 1), 400, 41), "100.0"),
      cheat(f, "chkcheat" + std::to_string(s), at(48 + 200 * (s - 1), 424, 65, 17), "Cheat"),
      statTotal(f, "txttotal" + std::to_string(s), at(160 + 200 * (s - 1), 168, 33), "70"),
      weightMax(f, "txtwgtmax" + std::to_string(s), at(40 + 200 * (s - 1), 200, 41), "146"),
      weightMin(f, "txtwgtmin" + std::to_string(s), at(96 + 200 * (s - 1), 200, 41), "140"),
      weightListed(f, "txtwgtnr" + std::to_string(s), at(152 + 200 * (s - 1), 200, 41), "146.1"),
      apLoss(f, "txtaploss" + std::to_string(s), at(160 + 200 * (s - 1), 240, 33), "0"),
      // What B suffers stands in A's column for End Dam, Stun Dam and Stun/Chin.
      enduranceDamage(f, "txtenddam" + std::to_string(s),
                      at(s == 1 ? kRightColumn : kLeftColumn, 40, 41), "6.9"),
      fatigue(f, "txtfat" + std::to_string(s), at(s == 1 ? kLeftColumn : kRightColumn, 72, 41),
              "1.5"),
      afterRound(f, "txtaftrnd" + std::to_string(s),
                 at(s == 1 ? kLeftColumn : kRightColumn, 104, 41), kAfterRoundAtStart),
      stunDamage(f, "txtstundam" + std::to_string(s),
                 at(s == 1 ? kRightColumn : kLeftColumn, 136, 41), "6.9"),
      stunChin(f, "txtstunchin" + std::to_string(s),
               at(s == 1 ? kRightColumn : kLeftColumn, 168, 41), kStunAtStart),
      cuts(f, "txtcuts" + std::to_string(s), at(s == 1 ? kLeftColumn : kRightColumn, 200, 41),
           "7.0"),
      damage(f, "txtdamage" + std::to_string(s), at(s == 1 ? kLeftColumn : kRightColumn, 232, 41),
             "0"),
      hitPercent(f, "txthitp" + std::to_string(s), at(s == 1 ? kLeftColumn : kRightColumn, 264, 41),
                 "52"),
      punches(f, "lblpunches" + std::to_string(s), at(392, s == 1 ? 328 : 344, 220, 13),
              "28 of 54 - 8 pp, 12 jabs, 8 rights - " + toText(kPointsAtStart) + " points") {
  // Two characters are enough for the widest values these fields describe, such as a height of -2
  // or 25. Endurance is left out because it takes decimals and needs more room.
  ui::Edit* typed[] = {&strength, &speed,  &chin,   &knockoutPower, &agility, &conditioning,
                       &height,   &rating, &status, &aggression,    &power,   &defense};
  for (ui::Edit* e : typed) e->maxLength = 2;
  // Five characters just hold the starting text, 100.0.
  endurance.maxLength = 5;
  // These six are the fields whose tooltip shows how much the round's style or rules change the
  // value, so they start at no change. The other typed fields get no such tooltip.
  for (ui::Edit* e : {&strength, &speed, &agility, &chin, &aggression, &power})
    showHint(*e, "0.00");
  // The tooltip gives endurance in points: the starting conditioning of 15 at 10 points each makes
  // 150 at 100 %.
  showHint(endurance, "150");

  // Keyboard order of the inputs: Fighter A's 18, then Fighter B's.
  ui::Control* order[] = {&strength, &speed,   &chin,  &knockoutPower, &agility,   &conditioning,
                          &height,   &cut,     &build, &rating,        &status,    &aggression,
                          &power,    &defense, &style, &target,        &endurance, &cheat};
  // Side 1 takes 0 to 17 and side 2 takes 18 to 35. The 18 must equal the length of the array
  // above, and the MainWindow constructor continues at 36, so a new input means changing both
  // places or two controls share a number.
  int tab = (s - 1) * 18;
  for (ui::Control* c : order) c->tabOrder = tab++;

  for (ui::Edit* e : {&statTotal, &weightMax, &weightMin, &weightListed, &apLoss, &enduranceDamage,
                      &fatigue, &afterRound, &stunDamage, &hitPercent})
    resultField(*e);
  resultField(stunChin, ui::kRed);
  resultField(cuts, ui::kBlue);
  resultField(damage, ui::kRed);
  // This hint holds the damage dealt behind the rounded-looking field text, 7.4 against 6.9 at
  // start, and is the value that roundAtStart reports for the side.
  enduranceDamage.setHint(kDamageDealtAtStart);
  showHint(afterRound, kAfterRoundHintAtStart);
  showHint(stunChin, "");
  showHint(cuts, "4.0");
  damage.setHint("0");
  // The bout's accumulated damage: Apply writes it, an unusable input does not make it stale.
  damage.result = false;
  // The label is set up by hand because resultField accepts edits only. It still carries the
  // result flag, so it goes stale with the other figures of the round.
  punches.result = true;
  punches.transparent = true;
  punches.outlined = true;
  punches.setFontColor(ui::kLightCyan);
}

// Goes across the two columns of the block row by row, STR then KP, SPD then AGL, CHN then CND,
// unlike the keyboard order, which goes down the first column before the second. Endurance is not
// part of it. The pointers lead into this object and are valid only as long as it lives.
std::array<ui::Edit*, 12> SideControls::rangeOrder() {
  return {&strength, &knockoutPower, &speed,  &agility,    &chin,  &conditioning,
          &height,   &rating,        &status, &aggression, &power, &defense};
}

// Builds the record from the texts as they stand, without checking ranges. The first field that
// holds no whole number throws out of the function, and since the record is local, the caller gets
// either a complete one or none.
Fighter SideControls::readFighter() const {
  Fighter f;
  f.strength = parseInt(strength.text());
  f.speed = parseInt(speed.text());
  f.chin = parseInt(chin.text());
  f.knockoutPower = parseInt(knockoutPower.text());
  f.agility = parseInt(agility.text());
  f.conditioning = parseInt(conditioning.text());
  f.height = parseInt(height.text());
  // The record counts cut from 1 while the list counts from 0, so the first entry gives 1.
  f.cut = cut.itemIndex() + 1;
  // The record centres build on 0: list position 3 gives 0, and position 6, the one
  // selectListDefaults picks, gives 3. Code that fills the list from a record has to add the 3
  // back.
  f.build = build.itemIndex() - 3;
  // The record keeps one byte: a rating or status beyond it wraps as the byte does.
  f.rating = static_cast<int8_t>(static_cast<uint8_t>(parseInt(rating.text()) & 0xFF));
  // The mask keeps the low eight bits and the last cast reads them as signed: 200 becomes -56,
  // while -5 becomes 251 and then -5 again, so small negative values survive.
  f.status = static_cast<int8_t>(static_cast<uint8_t>(parseInt(status.text()) & 0xFF));
  return f;
}

// The three tactics must be whole numbers, as parseInt reads them, and are widened to double for
// the calls below. As in readFighter, a bad field throws before a record is returned.
Tactics SideControls::readTactics() const {
  const double agg = parseInt(aggression.text());
  const double pow = parseInt(power.text());
  const double def = parseInt(defense.text());
  Tactics t;
  // The list positions are cast straight to the enums, so the entries of the style and target
  // lists must stand in the order of the enumerators. Reordering a list alone would silently
  // select another style or target.
  makeTactics(t, static_cast<Style>(style.itemIndex()), static_cast<Target>(target.itemIndex()),
              agg, pow, def, restOf(agg, pow, def));
  return t;
}

namespace {

// What each field means to a player (What's This and screen readers).
constexpr FieldHelp kFieldHelp[] = {
    // Main window: each fighter's profile.
    {"txtstr#", "Fighter @ STR",
     "Strength: how hard the fighter hits. A whole number, 1 or more. The tooltip shows how much "
     "this round's style and rules change it."},
    {"txtspd#", "Fighter @ SPD",
     "Speed: how many punches the fighter throws. A whole number, 1 or more. The tooltip shows "
     "how much this round's style and rules change it."},
    {"txtchn#", "Fighter @ CHN",
     "Chin: how much stun the fighter takes before going down; the stun damage received divided "
     "by it is the stun ratio. A whole number, 1 or more. The tooltip shows this round's change."},
    {"txtkp#", "Fighter @ KP",
     "Knockout power: adds to the stun the fighter's punches do. A whole number, 0 or more."},
    {"txtagl#", "Fighter @ AGL",
     "Agility: avoiding punches and landing them. A whole number, 1 or more. The tooltip shows "
     "how much this round's style and rules change it."},
    {"txtcon#", "Fighter @ CND",
     "Conditioning: the size of the fighter's endurance; full endurance is 10 points per point "
     "of conditioning. A whole number, 1 or more."},
    {"txthgt#", "Fighter @ HGT",
     "Height: the taller fighter gains a height advantage. A whole number from -2 to 25."},
    {"cmbcut#", "Fighter @ cut resistance",
     "Cut resistance: low, normal or high. The lower it is, the more the fighter is cut. "
     "Professional rules fix it at normal."},
    {"cmbbuild#", "Fighter @ build",
     "Build, from very light to very heavy: sets the fighter's weight figures."},
    {"txtrating#", "Fighter @ rating",
     "The fighter's rating. A whole number; Professional rules fix it at 12."},
    {"txtstatus#", "Fighter @ status",
     "The fighter's status; with the stat total it gives the AP loss. A whole number, 0 or "
     "more."},
    // Main window: each fighter's tactics for the round.
    {"txtagg#", "Fighter @ AGG",
     "Aggression for the round: more punches thrown, and more fatigue. A whole number, 1 or "
     "more. The tooltip shows how much the style changes it."},
    {"txtpow#", "Fighter @ POW",
     "Power for the round: how many of the punches are power punches. A whole number, 1 or "
     "more. The tooltip shows how much the style changes it."},
    {"txtdef#", "Fighter @ DEF",
     "Defence for the round: protection against the opponent's punches. A whole number, 1 or "
     "more. AGG, POW and DEF above 20 together are accepted."},
    {"cmbstyle#", "Fighter @ style",
     "Fight style for the round, from straight to allout; each style changes stats and tactics "
     "while the round is fought."},
    {"cmbtarget#", "Fighter @ target", "Where the fighter aims: opportunity, head, body or cuts."},
    {"txtend#", "Fighter @ current endurance",
     "Current endurance, as a percentage of full endurance; 100 is a fresh fighter. A number "
     "above 0, decimals allowed. The tooltip shows it in endurance points. Apply sets it to the "
     "endurance after the round."},
    {"chkcheat#", "Fighter @ cheat", "Cheat: when ticked, the fighter's damage counts 1.1 times."},
    // Main window: each fighter's profile figures.
    {"txttotal#", "Fighter @ stat total",
     "Stat total of the profile, a whole number; written by the calculator."},
    {"txtwgtmax#", "Fighter @ weight",
     "The most the fighter may weigh with this profile, in pounds; written by the calculator."},
    {"txtwgtmin#", "Fighter @ minimum weight",
     "The least the fighter may weigh with this profile, in pounds; written by the calculator."},
    {"txtwgtnr#", "Fighter @ weight, not rounded",
     "The fighter's maximum weight before rounding, in pounds, to one decimal."},
    {"txtaploss#", "Fighter @ AP loss",
     "Ability points the fighter loses for status and stat total; a whole number."},
    // Main window: the round's results.
    {"txtenddam#", "Endurance damage dealt by Fighter @",
     "Endurance damage Fighter @'s punches do this round, in endurance points; it stands in the "
     "opponent's column."},
    {"txtfat#", "Fighter @ fatigue",
     "Endurance Fighter @ loses to fatigue this round, in endurance points."},
    {"txtaftrnd#", "Fighter @ endurance after the round",
     "Fighter @'s endurance after this round, as a percentage of full endurance; the tooltip "
     "shows it in points. Apply carries it into the next round."},
    {"txtstundam#", "Stun damage dealt by Fighter @",
     "Stun damage Fighter @'s punches do this round; it stands in the opponent's column."},
    {"txtstunchin#", "Stun ratio caused by Fighter @",
     "The stun damage Fighter @ deals divided by the opponent's chin. From 2.5 on it is a "
     "knockout, and the tooltip shows the time of the stoppage."},
    {"txtcuts#", "Fighter @ cuts",
     "Cut figure Fighter @ suffers this round, at most 50. When the opponent targets cuts, the "
     "tooltip shows it half as high again (still at most 50)."},
    {"txtdamage#", "Fighter @ accumulated damage",
     "Damage Fighter @ has taken over the rounds applied so far, rounded to a whole number."},
    {"txthitp#", "Fighter @ punch percentage",
     "Percentage of Fighter @'s punches thrown that land, rounded to a whole number."},
    {"lblpunches#", "Fighter @ punches and points",
     "Fighter @'s punches landed of thrown, power punches, jabs and rights, and the points they "
     "score."},
    {"txtenddif", "Damage and fatigue difference",
     "Endurance Fighter B loses this round (damage taken and fatigue) minus what Fighter A "
     "loses, in endurance points: positive when Fighter B loses more."},
    {"txtdiff", "Endurance advantage gain",
     "How many percentage points more of their starting endurance Fighter A keeps this round "
     "than Fighter B."},
    {"lbldecision", "Round decision",
     "How this round would be scored, with any knockdowns or stoppage."},
    {"chkweight", "Weight advantage",
     "When ticked, the heavier fighter gains strength for the difference in weight."},
    {"Button1", "Apply",
     "Takes this round as fought: logs it in Decision Capture, adds it to the score and "
     "carries the endurance after the round into the next."},
    {"Button2", "Back",
     "Takes the last applied round back: the endurance, damage and score before it return."},
};

}  // namespace

// Builds the controls first, then sets their properties, then the menu, and applies the help texts
// last, when the controls they name exist. List selections are not made here; selectListDefaults
// does that in a separate call.
MainWindow::MainWindow(ui::Application& app)
    : ui::Form(app, "frmmain"),
      background(this, "Image1", {0, 0, 618, 446}),
      sideA(this, 1),
      sideB(this, 2),
      enduranceDifference(this, "txtenddif", at(kMiddleColumn, 40, 49), "+0.0"),
      advantageGain(this, "txtdiff", at(kMiddleColumn, 72, 49), "+0.0%"),
      apply(this, "Button1", at(kMiddleColumn, 104, 49, 25), "A&pply"),
      back(this, "Button2", at(kMiddleColumn, 136, 49, 25), "&Back"),
      weightAdvantage(this, "chkweight", at(448, 424, 130, 17), "Enable Weight Adv."),
      decision(this, "lbldecision", at(384, 392, 226, 13), kDecisionAtStart) {
  setCaption(kApplicationTitle);
  setAlphaBlendValue(120);
  clientWidth = 618;
  clientHeight = 446;
  left = 377;
  top = 118;
  borderIcons = {true, true, false};
  background.stretch = true;
  fieldCaptions = mainWindowCaptions();

  resultField(enduranceDifference, ui::kGreen);
  resultField(advantageGain, ui::kGreen);
  showHint(enduranceDifference, "Damage + Fatigue Difference");
  showHint(advantageGain, "Endurance Advantage Gain");
  apply.isDefault = true;
  // Continues after the 36 inputs of the two sides, which use 0 to 35, so the keyboard reaches the
  // shared controls after both fighters.
  weightAdvantage.tabOrder = 36;
  apply.tabOrder = 37;
  back.tabOrder = 38;
  decision.result = true;
  decision.transparent = true;
  // With automatic sizing off the label keeps its width of 226, which gives the centring something
  // to work in whatever the length of the decision text.
  decision.autoSize = false;
  decision.alignment = ui::Align::Center;
  decision.outlined = true;
  decision.setFontColor(ui::kLightCyan);

  buildMenu();
  // One table serves both sides: a name with # stands for the numbered control of each fighter,
  // and @ in the texts for the fighter's letter. Names without #, such as txtdiff, belong to a
  // single control.
  applyFieldHelp(*this, kFieldHelp);
}

// Adds the menus in the order they appear and stores each command's item in actions by role. No
// click handler is attached here; the program does that through the stored pointers. They are
// taken from the references that add returns, so an item has to stay at its address while later
// ones are added.
void MainWindow::buildMenu() {
  // The external names (File1, Save1, ...) are what scripts and dumps use.
  auto item = [](ui::MenuItem& menu, const char* name, const char* caption,
                 const char* shortcut = "") { return &menu.add(name, caption, shortcut); };
  Actions& a = actions;
  ui::MenuItem& file = addMenu("File1", "&File");
  a.saveFighterA = item(file, "Save1", "Save Fighter A");
  a.loadFighterA = item(file, "Load1", "Load Fighter A");
  item(file, "N1", "-");
  a.saveFighterB = item(file, "Save2", "Save Fighter B");
  a.loadFighterB = item(file, "Load2", "Load Fighter B");
  item(file, "N6", "-");
  a.saveBout = item(file, "SaveBout1", "Save Bout…");
  a.openBout = item(file, "OpenBout1", "Open Bout…");
  a.shareBout = item(file, "ShareBout1", "Share Bout…");
  a.openBoutLink = item(file, "OpenBoutLink1", "Open Bout Link…");
  // Kept in a local so that it can be hidden together with the four archive commands below;
  // otherwise two separators would stand next to each other in the File menu.
  ui::MenuItem* archiveSeparator = item(file, "N4", "-");
  a.newArchive = item(file, "NewFighterArchive1", "New Fighter Archive");
  a.loadArchive = item(file, "LoadFighterArchive1", "Load Fighter Archive");
  a.addFighterAToArchive = item(file, "AddFighterAtoArchive1", "Add Fighter A to Archive ");
  a.addFighterBToArchive = item(file, "AddFighterBtoArchive1", "Add Fighter B to Archive");
  item(file, "N2", "-");
  a.swapFighters = item(file, "Swapfighters1", "Swap Fighters");
  item(file, "N3", "-");
  a.analyseFighterA = item(file, "Analysefighter11", "Analyse Fighter A");
  a.analyseFighterB = item(file, "Analysefighter21", "Analyse Fighter B");
  item(file, "N5", "-");
  a.transparency = item(file, "Transparency1", "Transparency");
  item(file, "N7", "-");
  a.recentFiles = item(file, "RecentFiles1", "Recent Files");
  a.recentFiles->submenu = true;
  // There is nothing to list yet. showRecentFiles enables the submenu once it is given at least
  // one caption.
  a.recentFiles->setEnabled(false);
  // The archive commands stay out of the menu; the driver can still run them.
  for (ui::MenuItem* m : {archiveSeparator, a.newArchive, a.loadArchive, a.addFighterAToArchive,
                          a.addFighterBToArchive})
    m->setVisible(false);
  // Adding needs an open archive.
  a.addFighterAToArchive->setEnabled(false);
  a.addFighterBToArchive->setEnabled(false);

  ui::MenuItem& backgroundMenu = addMenu("Background1", "&Background");
  a.loadBackground = item(backgroundMenu, "Load3", "Load");
  a.setDefaultBackground = item(backgroundMenu, "SetAsDefault1", "Set As Default");
  a.removeDefaultBackground = item(backgroundMenu, "RemoveAsDefault1", "Remove Default");
  a.showCaptions = item(backgroundMenu, "ShowCaptions1", "Show Captions");

  // This entry and the next two are commands on the menu bar itself, with no items beneath, so the
  // stored pointer is the top-level menu.
  a.decisionCapture = &addMenu("DecisionCapture1", "&Decision Capture");
  a.bout = &addMenu("Bout1", "B&out", "Ctrl+B");
  a.playOutBout = &addMenu("PlayOutBout1", "Play Out Bout");

  ui::MenuItem& scouters = addMenu("Scouters1", "&Scouters");
  a.roundScouter = item(scouters, "RoundScout1", "&Round Scout", "Ctrl+R");
  a.advisor = item(scouters, "Advisor1", "&Advisor", "Ctrl+A");
  a.kpScouter = item(scouters, "KPScouter1", "&KP Scouter", "Ctrl+K");

  ui::MenuItem& rulesMenu = addMenu("Rules1", "&Rules");
  a.standardRules = item(rulesMenu, "Standard1", "Standard");
  a.professionalRules = item(rulesMenu, "Professional1", "Professional");
  a.amateurRules = item(rulesMenu, "Amateur1", "Amateur");
  a.bareKnucklesRules = item(rulesMenu, "BareKnuckles1", "Bare Knuckles");
  a.ekoRules = item(rulesMenu, "EKO1", "EKO");
  // Gives the menu one checked item from the start. setRules later moves the check, and rules
  // reads it back.
  a.standardRules->setChecked(true);

  a.about = &addMenu("About1", "About");
}

// Rebuilds the submenu from scratch on each call, so nothing of the former list remains. Item
// names count from 1 and the reported index from 0: the third caption becomes Recent3 and calls
// onRecentFile with 2. The index refers to the list passed last, so the owner of the file list
// must call this again whenever the order changes.
void MainWindow::showRecentFiles(const std::vector<std::string>& captions) {
  ui::MenuItem& menu = *actions.recentFiles;
  menu.removeItems();
  for (std::size_t i = 0; i < captions.size(); ++i) {
    ui::MenuItem& entry = menu.add("Recent" + std::to_string(i + 1), captions[i]);
    // The index is captured by value because the loop variable is gone by the time of a click. The
    // handler is looked up through this at that moment, so onRecentFile may be assigned after the
    // items are made.
    entry.onClick = [this, i] {
      // Calling an empty std::function throws, so a click does nothing until a handler is set.
      if (onRecentFile) onRecentFile(i);
    };
  }
  menu.setEnabled(!captions.empty());
}

// Standard leaves the switch and shares the final return with any value that has no case, so a
// rule set added to the enum without a case here would silently act on the Standard item.
ui::MenuItem* MainWindow::rulesItem(Rules rules) const {
  switch (rules) {
    case Rules::Professional:
      return actions.professionalRules;
    case Rules::Amateur:
      return actions.amateurRules;
    case Rules::BareKnuckles:
      return actions.bareKnucklesRules;
    case Rules::EKO:
      return actions.ekoRules;
    case Rules::Standard:
      break;
  }
  return actions.standardRules;
}

// Visits each rule set in kAllRules, checking the chosen one and clearing the other four, which
// keeps exactly one item checked. A rule set missing from that array would never be checked or
// cleared here.
void MainWindow::setRules(Rules rules) {
  for (Rules r : kAllRules) rulesItem(r)->setChecked(r == rules);
}

// Uses the same constants as the fields, so the record matches the window before the first
// recalculation, and needs no window because it is static. Both sides start alike and share one
// value. The initialiser is positional and its entries are all texts, so swapping two of them
// would still compile.
RoundShown MainWindow::roundAtStart() {
  const RoundShown::Side side{kAfterRoundAtStart, kAfterRoundHintAtStart, kDamageDealtAtStart,
                              kStunAtStart, toText(kPointsAtStart)};
  RoundShown shown;
  shown.decision = kDecisionAtStart;
  shown.a = side;
  shown.b = side;
  return shown;
}

// The menu is the only place the choice is kept. Standard is the answer when none of the other
// four is checked, even if its own item is not; were several checked, the first in this order
// would win.
Rules MainWindow::rules() const {
  if (actions.professionalRules->checked()) return Rules::Professional;
  if (actions.amateurRules->checked()) return Rules::Amateur;
  if (actions.bareKnucklesRules->checked()) return Rules::BareKnuckles;
  if (actions.ekoRules->checked()) return Rules::EKO;
  return Rules::Standard;
}

// Puts both sides on the same list positions. Read back through readFighter, cut 0 gives 1 and
// build 6 gives 3; style and target 0 give the enumerators with the value 0.
void MainWindow::selectListDefaults() {
  for (SideControls* s : {&sideA, &sideB}) {
    s->cut.setItemIndex(0);
    s->build.setItemIndex(6);
    s->style.setItemIndex(0);
    s->target.setItemIndex(0);
  }
}
