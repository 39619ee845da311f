#include "app/common/field_help.h"

#include "ui/form.h"

namespace {

// A row given once for both fighters: "#" in the control name stands for the side's number,
// "@" in the texts for its letter ("Fighter @" becomes "Fighter A" and "Fighter B").
struct Row {
  const char* form;
  const char* control;
  const char* name;
  const char* description;
};

constexpr Row kRows[] = {
    // Main window: each fighter's profile.
    {"frmmain", "txtstr#", "Fighter @ STR",
     "Strength: how hard the fighter hits. A whole number, 1 or more. The tooltip shows how much "
     "this round's style and rules change it."},
    {"frmmain", "txtspd#", "Fighter @ SPD",
     "Speed: how many punches the fighter throws. A whole number, 1 or more. The tooltip shows "
     "how much this round's style and rules change it."},
    {"frmmain", "txtchn#", "Fighter @ CHN",
     "Chin: how much stun the fighter takes before going down; the stun damage received divided "
     "by it is the stun ratio. A whole number, 1 or more. The tooltip shows this round's change."},
    {"frmmain", "txtkp#", "Fighter @ KP",
     "Knockout power: adds to the stun the fighter's punches do. A whole number, 0 or more."},
    {"frmmain", "txtagl#", "Fighter @ AGL",
     "Agility: avoiding punches and landing them. A whole number, 1 or more. The tooltip shows "
     "how much this round's style and rules change it."},
    {"frmmain", "txtcon#", "Fighter @ CND",
     "Conditioning: the size of the fighter's endurance; full endurance is 10 points per point "
     "of conditioning. A whole number, 1 or more."},
    {"frmmain", "txthgt#", "Fighter @ HGT",
     "Height: the taller fighter gains a height advantage. A whole number from -2 to 25."},
    {"frmmain", "cmbcut#", "Fighter @ cut resistance",
     "Cut resistance: low, normal or high. The lower it is, the more the fighter is cut. "
     "Professional rules fix it at normal."},
    {"frmmain", "cmbbuild#", "Fighter @ build",
     "Build, from very light to very heavy: sets the fighter's weight figures."},
    {"frmmain", "txtrating#", "Fighter @ rating",
     "The fighter's rating. A whole number; Professional rules fix it at 12."},
    {"frmmain", "txtstatus#", "Fighter @ status",
     "The fighter's status; with the stat total it gives the AP loss. A whole number, 0 or "
     "more."},
    // Main window: each fighter's tactics for the round.
    {"frmmain", "txtagg#", "Fighter @ AGG",
     "Aggression for the round: more punches thrown, and more fatigue. A whole number, 1 or "
     "more. The tooltip shows how much the style changes it."},
    {"frmmain", "txtpow#", "Fighter @ POW",
     "Power for the round: how many of the punches are power punches. A whole number, 1 or "
     "more. The tooltip shows how much the style changes it."},
    {"frmmain", "txtdef#", "Fighter @ DEF",
     "Defence for the round: protection against the opponent's punches. A whole number, 1 or "
     "more. AGG, POW and DEF above 20 together are accepted."},
    {"frmmain", "cmbstyle#", "Fighter @ style",
     "Fight style for the round, from straight to allout; each style changes stats and tactics "
     "while the round is fought."},
    {"frmmain", "cmbtarget#", "Fighter @ target",
     "Where the fighter aims: opportunity, head, body or cuts."},
    {"frmmain", "txtend#", "Fighter @ current endurance",
     "Current endurance, as a percentage of full endurance; 100 is a fresh fighter. A number "
     "above 0, decimals allowed. The tooltip shows it in endurance points. Apply sets it to the "
     "endurance after the round."},
    {"frmmain", "chkcheat#", "Fighter @ cheat",
     "Cheat: when ticked, the fighter's damage counts 1.1 times."},
    // Main window: each fighter's profile figures.
    {"frmmain", "txttotal#", "Fighter @ stat total",
     "Stat total of the profile, a whole number; written by the calculator."},
    {"frmmain", "txtwgtmax#", "Fighter @ weight",
     "The most the fighter may weigh with this profile, in pounds; written by the calculator."},
    {"frmmain", "txtwgtmin#", "Fighter @ minimum weight",
     "The least the fighter may weigh with this profile, in pounds; written by the calculator."},
    {"frmmain", "txtwgtnr#", "Fighter @ weight, not rounded",
     "The fighter's maximum weight before rounding, in pounds, to one decimal."},
    {"frmmain", "txtaploss#", "Fighter @ AP loss",
     "Ability points the fighter loses for status and stat total; a whole number."},
    // Main window: the round's results.
    {"frmmain", "txtenddam#", "Endurance damage dealt by Fighter @",
     "Endurance damage Fighter @'s punches do this round, in endurance points; it stands in the "
     "opponent's column."},
    {"frmmain", "txtfat#", "Fighter @ fatigue",
     "Endurance Fighter @ loses to fatigue this round, in endurance points."},
    {"frmmain", "txtaftrnd#", "Fighter @ endurance after the round",
     "Fighter @'s endurance after this round, as a percentage of full endurance; the tooltip "
     "shows it in points. Apply carries it into the next round."},
    {"frmmain", "txtstundam#", "Stun damage dealt by Fighter @",
     "Stun damage Fighter @'s punches do this round; it stands in the opponent's column."},
    {"frmmain", "txtstunchin#", "Stun ratio caused by Fighter @",
     "The stun damage Fighter @ deals divided by the opponent's chin. From 2.5 on it is a "
     "knockout, and the tooltip shows the time of the stoppage."},
    {"frmmain", "txtcuts#", "Fighter @ cuts",
     "Cut figure Fighter @ suffers this round, at most 50. When the opponent targets cuts, the "
     "tooltip shows it half as high again (still at most 50)."},
    {"frmmain", "txtdamage#", "Fighter @ accumulated damage",
     "Damage Fighter @ has taken over the rounds applied so far, rounded to a whole number."},
    {"frmmain", "txthitp#", "Fighter @ punch percentage",
     "Percentage of Fighter @'s punches thrown that land, rounded to a whole number."},
    {"frmmain", "lblpunches#", "Fighter @ punches and points",
     "Fighter @'s punches landed of thrown, power punches, jabs and rights, and the points they "
     "score."},
    {"frmmain", "txtenddif", "Damage and fatigue difference",
     "Endurance Fighter B loses this round (damage taken and fatigue) minus what Fighter A "
     "loses, in endurance points: positive when Fighter B loses more."},
    {"frmmain", "txtdiff", "Endurance advantage gain",
     "How many percentage points more of their starting endurance Fighter A keeps this round "
     "than Fighter B."},
    {"frmmain", "lbldecision", "Round decision",
     "How this round would be scored, with any knockdowns or stoppage."},
    {"frmmain", "chkweight", "Weight advantage",
     "When ticked, the heavier fighter gains strength for the difference in weight."},
    {"frmmain", "Button1", "Apply",
     "Takes this round as fought: logs it in Decision Capture, adds it to the score and "
     "carries the endurance after the round into the next."},
    {"frmmain", "Button2", "Back",
     "Takes the last applied round back: the endurance, damage and score before it return."},
    // Decision Capture: the bout so far.
    {"frmdecision", "memdecision", "Bout log",
     "One line for each round applied: its decision and knockdowns."},
    {"frmdecision", "txtscore", "Running score",
     "The bout's margin on the judges' cards so far, positive in Fighter A's favour: each "
     "round adds its margin, 1 for 10-9, 2 for 10-8, 3 for 10-7 (1 for 1-0 under Bare "
     "Knuckles). Under Amateur rules it adds the round's difference in punch points."},
    {"frmdecision", "txtwon", "Rounds won",
     "Fighter A's rounds-won count: a round won 10-9 (1-0 under Bare Knuckles, on punch points "
     "under Amateur) adds 1, one won 10-8 adds 2 and one won 10-7 adds 3, so the count can "
     "exceed the rounds fought. A round won only on power punching or accuracy adds nothing."},
    {"frmdecision", "txtlost", "Rounds lost",
     "Fighter A's rounds-lost count, counted as rounds won are: 1 for a round lost 10-9, 2 for "
     "10-8, 3 for 10-7, nothing for one lost only on power punching or accuracy."},
    {"frmdecision", "txtround", "Round", "The number of the round to be applied next."},
    {"frmdecision", "txthis", "His stuns", "Knockdowns Fighter B has suffered so far."},
    {"frmdecision", "txtmy", "My stuns", "Knockdowns Fighter A has suffered so far."},
    {"frmdecision", "btnclear", "Clear",
     "Starts a new bout: clears the log, the score and both fighters' accumulated damage."},
    {"frmdecision", "btnbout", "Bout",
     "Opens the Bout window: the applied rounds as a table and a chart."},
    // Round Scouter: one round of a fight report, worked backwards.
    {"frmround", "cmbstyle#", "Fighter @ style seen",
     "The style the report shows for Fighter @: other, counter, clinch or outside."},
    {"frmround", "txtpl#", "Fighter @ punches landed",
     "Punches Fighter @ landed in the round, from the report; a whole number."},
    {"frmround", "txtpt#", "Fighter @ punches thrown",
     "Punches Fighter @ threw in the round, from the report; a whole number."},
    {"frmround", "txtpp#", "Fighter @ power punches",
     "Power punches Fighter @ landed in the round, from the report; a whole number."},
    {"frmround", "txtj#", "Fighter @ jabs", "Jabs Fighter @ landed in the round, from the report."},
    {"frmround", "txtdef#", "Fighter @ DEF", "Fighter @'s defence, if known; a whole number."},
    {"frmround", "txthgt#", "Fighter @ HGT", "Fighter @'s height, from -2 to 25."},
    {"frmround", "txtagl#", "Fighter @ AGL", "Fighter @'s agility; decimals allowed."},
    {"frmround", "cmbend#", "Fighter @ endurance seen",
     "How tired the report says Fighter @ looks, from 100% (round 1) down to 10% (can't "
     "remember)."},
    {"frmround", "cmbtarget#", "Fighter @ target",
     "Where Fighter @ aims: opportunity, head, "
     "body or cuts."},
    {"frmround", "txtagg#", "Fighter @ AGG estimate",
     "Fighter @'s aggression worked out from the punches; you may type over it."},
    {"frmround", "txtpow#", "Fighter @ POW estimate",
     "Fighter @'s power worked out from the punches; you may type over it."},
    {"frmround", "txtspd#", "Fighter @ SPD estimate",
     "Fighter @'s speed worked out from the punches, heights, agilities, endurance and targets; "
     "you may type over it."},
    {"frmround", "Button1", "Get Stats",
     "Copies both fighters' heights and agilities, Fighter A's chin and the sum of their "
     "ratings from the main window."},
    {"frmround", "txtsum", "Rating sum", "The two fighters' ratings added together."},
    {"frmround", "txtenddam1", "Endurance damage taken",
     "Endurance damage your fighter (Fighter A) took in the round, from the report."},
    {"frmround", "txtstundam1", "Stun damage taken",
     "Stun damage your fighter (Fighter A) took in the round, from the report."},
    {"frmround", "txtchn1", "Your CHN", "Your fighter's chin, a whole number."},
    {"frmround", "txtstr2", "Scouted STR", "The opponent's strength worked out from the damage."},
    {"frmround", "txtstrkp2", "Scouted STR plus 3 KP",
     "The opponent's strength plus three times knockout power, worked out from the stun."},
    {"frmround", "txtkp2", "Derived KP",
     "The opponent's knockout power: the two figures above taken together."},
    // Tactic Advisor: the suggestions for each fighter.
    {"frmadvisor", "lbl1", "Fighter A: most APs gained",
     "The tactic line that gains Fighter A the most ability points."},
    {"frmadvisor", "lbl2", "Fighter A: most AGL",
     "The tactic line that gives Fighter A the most agility."},
    {"frmadvisor", "lbl3", "Fighter A: most efficient tactic",
     "Fighter A's most efficient tactic line against Fighter B's current tactics."},
    {"frmadvisor", "lbl4", "Fighter A: most efficient winning tactic",
     "Fighter A's most efficient line that wins the round against Fighter B's current tactics."},
    {"frmadvisor", "lbl5", "Fighter A: most aggressive KO line",
     "Fighter A's most aggressive line that can knock out Fighter B's most stun-efficient line."},
    {"frmadvisor", "lbl6", "Fighter A: minimum KO tactic",
     "Fighter A's smallest tactic line that can knock out a 1/1/18 defence."},
    {"frmadvisor", "lbla", "Fighter B: most APs gained",
     "The tactic line that gains Fighter B the most ability points."},
    {"frmadvisor", "lblb", "Fighter B: most AGL",
     "The tactic line that gives Fighter B the most agility."},
    {"frmadvisor", "lblc", "Fighter B: most efficient tactic",
     "Fighter B's most efficient tactic line against Fighter A's current tactics."},
    {"frmadvisor", "lbld", "Fighter B: most efficient winning tactic",
     "Fighter B's most efficient line that wins the round against Fighter A's current tactics."},
    {"frmadvisor", "lble", "Fighter B: most aggressive KO line",
     "Fighter B's most aggressive line that can knock out Fighter A's most stun-efficient line."},
    {"frmadvisor", "lblf", "Fighter B: minimum KO tactic",
     "Fighter B's smallest tactic line that can knock out a 1/1/18 defence."},
    // KP Scouter: the opponent's power from the damage you took.
    {"frmkpscout", "txtagg", "Their AGG", "The opponent's aggression; decimals allowed."},
    {"frmkpscout", "txtpow", "Their POW", "The opponent's power; decimals allowed."},
    {"frmkpscout", "cmbtarget1", "Their target",
     "Where the opponent aims: opportunity, head, body or cuts."},
    {"frmkpscout", "cmbend1", "Their endurance",
     "How tired the report says the opponent looks, from 100% (round 1) down to 10%."},
    {"frmkpscout", "txtchn", "Your CHN", "Your fighter's chin; decimals allowed."},
    {"frmkpscout", "txtagl", "Your AGL", "Your fighter's agility; decimals allowed."},
    {"frmkpscout", "txtdef", "Your DEF", "Your fighter's defence in the round."},
    {"frmkpscout", "cmbend2", "Your endurance",
     "How tired the report says your fighter looks, from 100% (round 1) down to 10%."},
    {"frmkpscout", "txtend", "Endurance damage taken",
     "Endurance damage your fighter took in the round, from the report."},
    {"frmkpscout", "txtstun", "Stun damage taken",
     "Stun damage your fighter took in the round, from the report."},
    {"frmkpscout", "txtspd", "SPD guess", "Your guess of the opponent's speed."},
    {"frmkpscout", "txtstr", "Scouted STR", "The opponent's strength worked out from the damage."},
    {"frmkpscout", "txtstr3kp", "Scouted STR plus 3 KP",
     "The opponent's strength plus three times knockout power, worked out from the stun."},
    {"frmkpscout", "txtkp", "Derived KP",
     "The opponent's knockout power: the two figures above taken together."},
    // Archive.
    {"frmarchive", "ListBox1", "Fighters in the archive",
     "The fighters of the open archive; choose one and Load puts it into the side below."},
    {"frmarchive", "RadioButton1", "Load into Fighter A",
     "Load puts the chosen fighter into Fighter A."},
    {"frmarchive", "RadioButton2", "Load into Fighter B",
     "Load puts the chosen fighter into Fighter B."},
    {"frmarchive", "btnload", "Load", "Puts the chosen fighter into the side chosen above."},
    // Bout.
    {"frmbout", "tblrounds", "Applied rounds",
     "One row per applied round: endurance before and after in percent, the damage each fighter "
     "took, the stun ratios, the round's points and decision, the running score and any "
     "stoppage notice."},
    {"frmbout", "chtbout", "Bout chart",
     "Each fighter's endurance after every round (solid lines, percent) and the damage taken so "
     "far (dashed), Fighter A and Fighter B in their colours."},
    {"frmbout", "btncopy", "Copy",
     "Puts the table on the clipboard as tab-separated text, for a spreadsheet or a forum post."},
    {"frmbout", "btnexport", "Export CSV", "Saves the table as a CSV file."},
    // About.
    {"frmabout", "Memo1", "About", "The program's name, version and what it calculates."},
};

std::string expand(std::string text, char mark, const std::string& by) {
  for (std::size_t i = text.find(mark); i != std::string::npos; i = text.find(mark, i + by.size()))
    text.replace(i, 1, by);
  return text;
}

std::vector<FieldHelpEntry> buildTable() {
  std::vector<FieldHelpEntry> out;
  for (const Row& r : kRows) {
    const std::string control = r.control;
    if (control.find('#') == std::string::npos) {
      out.push_back({r.form, control, r.name, r.description});
      continue;
    }
    for (const auto& [number, letter] : {std::pair{"1", "A"}, std::pair{"2", "B"}}) {
      out.push_back({r.form, expand(control, '#', number), expand(r.name, '@', letter),
                     expand(r.description, '@', letter)});
    }
  }
  return out;
}

}  // namespace

const std::vector<FieldHelpEntry>& fieldHelpTable() {
  static const std::vector<FieldHelpEntry> table = buildTable();
  return table;
}

void applyFieldHelp(ui::Form& form) {
  for (const FieldHelpEntry& e : fieldHelpTable()) {
    if (e.form != form.name()) continue;
    if (ui::Control* c = form.findControl(e.control)) c->help = {e.name, e.description};
  }
}
