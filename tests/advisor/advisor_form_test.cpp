// The Tactic Advisor window driven headless: its layout, the menu command on the fields as
// entered, the refresh at the end of every recalculation on the prepared records, and the
// runs that end without changing a label.
#include "advisor/advisor_form.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "advisor/search.h"
#include "app/app_fixture.h"
#include "model/numbers.h"

namespace {

using Texts = std::array<std::string, 5>;

// Five texts in the order Side() reads them, for two default fighters on default tactics. The last
// line holds the search's start values: no candidate reached the knockout threshold.
const Texts kDefaults{"ring (1.00)", "ring (1.00)", "4B/8/8 (counter)", "6/8/6 (straight)",
                      "-1!/-1/-1 (straight)"};
// Fighter A as TypeStrongFighterA enters him, against a default Fighter B. Here a knockout line is
// found, so the last text holds a real tactic.
const Texts kStrongA{"clinch (4.00)", "clinch (4.00)", "5B/11/4 (inside)", "5B/11/4 (inside)",
                     "4H!/9/7 (allout)"};
// The same pairing seen from Fighter B. Neither a round-winning nor a knockout line is found, so
// the last two texts keep their -1 start values.
const Texts kAgainstStrongA{"ring (1.00)", "ring (1.00)", "4B/6/10 (clinch)", "-1/-1/-1 (straight)",
                            "-1!/-1/-1 (straight)"};

// Adds the advisor window and its label texts to the application fixture, so that a test can type
// into the main form and compare what the advisor shows.
class AdvisorTest : public AppTest {
 protected:
  Tfrmadvisor* adv = nullptr;

  // adv is borrowed: prog keeps ownership of the window, so the pointer must not be deleted or
  // used after prog is gone.
  void SetUp() override {
    AppTest::SetUp();
    adv = prog.frmadvisor.get();
  }

  // Takes side 1 or 2, which becomes row 0 or 1 of the name table. lbl5 and lble are left out
  // because no result is expected in them; AllResults adds them at the end. A name that is not
  // found would be dereferenced as null.
  Texts Side(int side) {
    Texts t;
    const char* const names[2][5] = {{"lbl1", "lbl2", "lbl3", "lbl4", "lbl6"},
                                     {"lbla", "lblb", "lblc", "lbld", "lblf"}};
    for (int i = 0; i < 5; ++i)
      t[i] = static_cast<ui::Label*>(adv->findControl(names[side - 1][i]))->caption();
    return t;
  }
  // The ten result labels and the two that stay empty.
  std::vector<std::string> AllResults() {
    std::vector<std::string> all;
    for (int side : {1, 2})
      for (const std::string& s : Side(side)) all.push_back(s);
    all.push_back(adv->lbl5.caption());
    all.push_back(adv->lble.caption());
    return all;
  }

  // Fighter A of the second check case: STR 20, SPD 14, CHN 12, KP 5, AGL 14, CON 16, HGT 7,
  // cut normal, build normal, rating 10.
  void TypeStrongFighterA() {
    Type(m->A.txtstr, "20");
    Type(m->A.txtspd, "14");
    Type(m->A.txtchn, "12");
    Type(m->A.txtkp, "5");
    Type(m->A.txtagl, "14");
    Type(m->A.txtcon, "16");
    Type(m->A.txthgt, "7");
    // List positions, not stored values: by the mapping the fighter fill uses, position 1 is cut 2
    // and position 3 is build 0.
    Choose(m->A.cmbcut, 1);
    Choose(m->A.cmbbuild, 3);
    Type(m->A.txtrating, "10");
  }

  // Calls the search directly with the inputs the window ought to have used. A mismatch therefore
  // points to wrong fighters, line or endurance being passed on, not to the search itself. `line`
  // is the opponent's current tactic, and endurance is a fraction, 1.0 for a field of 100.0.
  static Texts Expected(const TFighter& advised, const TFighter& opponent, const TTactics& line,
                        double eOwn, double eOpp) {
    return AdviceTexts(SearchTactics(advised, opponent, line, eOwn, eOpp));
  }
};

TEST_F(AdvisorTest, LayoutAndStartState) {
  EXPECT_EQ(adv->caption(), "Tactic Advisor");
  EXPECT_EQ(adv->clientWidth, 486);
  EXPECT_EQ(adv->clientHeight, 313);
  EXPECT_EQ(adv->color, ui::clWhite);
  EXPECT_TRUE(adv->stayOnTop);
  EXPECT_TRUE(adv->borderIcons.systemMenu);
  EXPECT_TRUE(adv->borderIcons.minimize);
  EXPECT_FALSE(adv->borderIcons.maximize);
  // The blend value is stored although blending itself is off, so the two are checked separately.
  EXPECT_EQ(adv->alphaBlendValue(), 120);
  EXPECT_FALSE(adv->alphaBlend());
  EXPECT_FALSE(adv->visible());

  // One row for each control of the window. A label added to the form needs a row here, or the
  // count check below fails.
  struct Place {
    const char* name;
    int x, y;
    const char* caption;
    bool visible;
  } places[] = {
      {"Label1", 24, 16, "Fighter A", true},
      {"Label2", 24, 48, "Most APs gained from:", true},
      {"lbl1", 136, 48, "", true},
      {"Label3", 24, 64, "Most AGL from:", true},
      {"lbl2", 104, 64, "", true},
      {"Label4", 24, 80, "Most efficient tactic (against their current tactic):", true},
      {"lbl3", 257, 80, "", true},
      {"Label5", 24, 96,
       "Most efficient round winning tactic (against their current tactic):", true},
      {"lbl4", 328, 96, "", true},
      {"Label7", 24, 112, "Minimum tactic that can KO 1/1/18 (most AGL):", true},
      {"lbl6", 256, 112, "", true},
      {"Label6", 24, 128,
       "Most aggressive tactic that can KO their most stun efficient line:", false},
      {"lbl5", 328, 128, "", true},
      {"Label8", 24, 168, "Fighter B", true},
      {"Label9", 24, 200, "Most APs gained from:", true},
      {"lbla", 136, 200, "", true},
      {"Label10", 24, 216, "Most AGL from:", true},
      {"lblb", 104, 216, "", true},
      {"Label11", 24, 232, "Most efficient tactic (against their current tactic):", true},
      {"lblc", 257, 232, "", true},
      {"Label12", 24, 248,
       "Most efficient round winning tactic (against their current tactic):", true},
      {"lbld", 328, 248, "", true},
      {"Label14", 24, 264, "Minimum tactic that can KO 1/1/18 (most AGL):", true},
      {"lblf", 256, 264, "", true},
      {"Label13", 24, 280,
       "Most aggressive tactic that can KO their most stun efficient line:", false},
      {"lble", 328, 280, "", true},
  };
  // Together with the lookups by distinct name below, an equal count shows that the window holds
  // these labels and no others.
  ASSERT_EQ(adv->controls().size(), std::size(places));
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    ui::Control* c = adv->findControl(p.name);
    ASSERT_NE(c, nullptr);
    // Has to stop the test on failure, because the static_cast below is valid for a label only.
    ASSERT_EQ(c->kind(), ui::Kind::Label);
    EXPECT_EQ(c->geometry.x, p.x);
    EXPECT_EQ(c->geometry.y, p.y);
    EXPECT_EQ(static_cast<ui::Label*>(c)->caption(), p.caption);
    EXPECT_EQ(c->visible(), p.visible);
  }
  EXPECT_TRUE(adv->Label1.font.bold);
  EXPECT_TRUE(adv->Label8.font.bold);
}

// The fighters, tactics and endurance are the same on both sides, so both must receive the same
// advice.
TEST_F(AdvisorTest, MenuShowsTheWindowAndAdvisesBothDefaultFighters) {
  Menu(m->Advisor1);
  EXPECT_TRUE(adv->visible());
  EXPECT_EQ(Side(1), kDefaults);
  EXPECT_EQ(Side(2), kDefaults);
  EXPECT_EQ(adv->lbl5.caption(), "");
  EXPECT_EQ(adv->lble.caption(), "");
  EXPECT_FALSE(adv->Label6.visible());
  EXPECT_FALSE(adv->Label13.visible());
}

TEST_F(AdvisorTest, StrongFighterAThroughTheMenuAndThroughTheRefresh) {
  TypeStrongFighterA();  // hidden: nothing refreshes yet
  // An empty text shows that the edits alone started no run while the window was hidden.
  EXPECT_EQ(Side(1)[0], "");
  Menu(m->Advisor1);
  EXPECT_EQ(Side(1), kStrongA);
  EXPECT_EQ(Side(2), kAgainstStrongA);

  // The refresh writes the same: no rule converts these fighters.
  for (ui::Label* l : {&adv->lbl1, &adv->lbl6, &adv->lbla, &adv->lblf}) l->setCaption("x");
  // Two edits, so that the text really changes and still ends at the default 8 the expected texts
  // were made for. Had no refresh run, the "x" captions set above would remain.
  Type(m->A.txtdef, "9");
  Type(m->A.txtdef, "8");
  EXPECT_EQ(Side(1), kStrongA);
  EXPECT_EQ(Side(2), kAgainstStrongA);
}

TEST_F(AdvisorTest, EditsRefreshWhileVisibleOnly) {
  Menu(m->Advisor1);
  Type(m->B.txtend, "50.0");
  const TFighter a = m->ReadFighterA(), b = m->ReadFighterB();
  const TTactics ta = m->ReadTacticsA(), tb = m->ReadTacticsB();
  // 50.0 in B's field becomes 0.5. It is the opponent's endurance in side 1's run and the advised
  // fighter's own in side 2's, hence the exchanged arguments.
  EXPECT_EQ(Side(1), Expected(a, b, tb, 1.0, 0.5));
  EXPECT_EQ(Side(2), Expected(b, a, ta, 0.5, 1.0));
  // Without a visible difference from the defaults, the checks above would pass even if the edit
  // had refreshed nothing.
  ASSERT_NE(Side(1), kDefaults);

  // Closing hides; the labels keep their texts and edits no longer reach them.
  prog.app.guard([&] { adv->userClose(); });
  EXPECT_FALSE(adv->visible());
  // These texts belong to an endurance of 50. Going back to 100.0 below would bring back the
  // default texts if the edit still reached the labels.
  const std::vector<std::string> before = AllResults();
  Type(m->B.txtend, "100.0");
  EXPECT_EQ(AllResults(), before);
}

TEST_F(AdvisorTest, SideTwoTakesFighterATacticsAndItsOwnEnduranceField) {
  // A's line is made unlike B's default one, and the two endurance values differ, so that an
  // exchange of either can show in the texts.
  Type(m->A.txtagg, "10");
  Type(m->A.txtpow, "5");
  Type(m->A.txtdef, "5");
  Choose(m->A.cmbstyle, fsInside);
  Choose(m->A.cmbtarget, tgCuts);
  Type(m->A.txtend, "80.0");
  Type(m->B.txtend, "60.0");
  Menu(m->Advisor1);
  const TFighter a = m->ReadFighterA(), b = m->ReadFighterB();
  const TTactics ta = m->ReadTacticsA(), tb = m->ReadTacticsB();
  // Each side is advised against the other's current line: side 1 gets B's tactics, side 2 gets
  // A's.
  EXPECT_EQ(Side(1), Expected(a, b, tb, 0.8, 0.6));
  EXPECT_EQ(Side(2), Expected(b, a, ta, 0.6, 0.8));
  // Swapping the roles would show something else, so the test tells them apart.
  EXPECT_NE(Side(2), Expected(b, a, tb, 0.8, 0.6));
}

// ---- The two paths: fields as entered (menu) and prepared records (refresh) ------------------

TFighter Prepared(TFighter f, bool eko) {
  // The sums come before the overwrites: STR must take in KP before KP becomes -10, and CHN copies
  // the CON that already includes it. The default fighter, STR 14, KP 0, CON 15, CHN 10, becomes
  // STR 14, KP -10, CON 25, CHN 25.
  if (eko) {
    f.STR = Ext(f.STR) + f.KP;
    f.KP = -10;
    f.CON = Ext(f.CON) + f.CHN;
    f.CHN = f.CON;
  }
  // Holds KP to a third of STR by sharing out their sum one to three. KP 8 with STR 14 exceeds the
  // cap, 24 against 14, and becomes 22 / 4 = 5.5 with STR 16.5. The sum stays 22, and STR must be
  // computed from the new KP.
  if (3 * Ext(f.KP) > f.STR) {
    f.KP = (Ext(f.KP) + f.STR) / 4;
    f.STR = 3 * Ext(f.KP);
  }
  return f;
}

TEST_F(AdvisorTest, KnockoutPowerCapReachesOnlyTheRefresh) {
  Type(m->A.txtkp, "8");  // 3 x 8 > STR 14: the round caps it
  Menu(m->Advisor1);
  const TFighter a = m->ReadFighterA(), b = m->ReadFighterB();
  const TTactics ta = m->ReadTacticsA(), tb = m->ReadTacticsB();
  const Texts rawA = Expected(a, b, tb, 1, 1), rawB = Expected(b, a, ta, 1, 1);
  // The command advises on the fighter as typed, with KP still 8.
  EXPECT_EQ(Side(1), rawA);
  EXPECT_EQ(Side(2), rawB);

  Type(m->B.txtend, "100");  // a new text, the same number: recalculates
  const TFighter pa = Prepared(a, false), pb = Prepared(b, false);
  // Both values are exact in binary, so plain equality is enough. They pin the test's own
  // preparation before it serves as the expectation.
  ASSERT_EQ(pa.KP, 5.5);
  ASSERT_EQ(pa.STR, 16.5);
  const Texts prepA = Expected(pa, pb, tb, 1, 1), prepB = Expected(pb, pa, ta, 1, 1);
  EXPECT_EQ(Side(1), prepA);
  EXPECT_EQ(Side(2), prepB);
  // One differing side is enough to prove that the two paths used different records.
  EXPECT_TRUE(prepA != rawA || prepB != rawB);
}

TEST_F(AdvisorTest, EkoConversionReachesOnlyTheRefresh) {
  // The window has to be visible first, or the recalculation started by the EKO command would
  // refresh nothing.
  Menu(m->Advisor1);
  Menu(m->EKO1);  // recalculates, refreshing with the converted fighters
  // The fields still hold the unconverted fighters, which is why Prepared is applied to them here.
  const TFighter a = m->ReadFighterA(), b = m->ReadFighterB();
  const TTactics ta = m->ReadTacticsA(), tb = m->ReadTacticsB();
  const Texts prepA = Expected(Prepared(a, true), Prepared(b, true), tb, 1, 1);
  EXPECT_EQ(Side(1), prepA);
  EXPECT_EQ(Side(2), Expected(Prepared(b, true), Prepared(a, true), ta, 1, 1));
  // The advisor keeps its own rules under EKO; only the records differ.
  Menu(m->Advisor1);
  EXPECT_EQ(Side(1), kDefaults);
  EXPECT_EQ(Side(2), kDefaults);
  // Makes sure the conversion changes side 1's advice; otherwise the refresh and the command could
  // not be told apart.
  EXPECT_NE(prepA, kDefaults);
}

// ---- Runs that end without changing a label ----------------------------------------------------

TEST_F(AdvisorTest, UnusableEnduranceTextLeavesAllLabelsQuietly) {
  for (const char* text : {"", "-", ".", "1a"}) {
    SCOPED_TRACE(text);
    // Each pass starts from usable endurance, so that the command below fills the labels before
    // the bad text is typed.
    Type(m->A.txtend, "100.0");
    Type(m->B.txtend, "100.0");
    Menu(m->Advisor1);
    const std::vector<std::string> before = AllResults();
    Type(m->B.txtend, text);
    TypeStrongFighterA();  // each edit stops at the endurance check
    EXPECT_EQ(AllResults(), before);
    Menu(m->Advisor1);  // the run ends at its own check
    EXPECT_EQ(AllResults(), before);
    // Puts the default Fighter A back for the next text. B's endurance is still unusable, so these
    // edits leave the labels alone too.
    Type(m->A.txtstr, "14");
    Type(m->A.txtspd, "12");
    Type(m->A.txtchn, "10");
    Type(m->A.txtkp, "0");
    Type(m->A.txtagl, "13");
    Type(m->A.txtcon, "15");
    Type(m->A.txthgt, "5");
    Choose(m->A.cmbcut, 0);
    Choose(m->A.cmbbuild, 6);
    Type(m->A.txtrating, "0");
  }
}

// Zero and negative endurance are readable numbers, but leave a fighter with nothing to fight on.
// The edits try the refresh and the menu command tries the other path; both must keep the texts of
// the earlier full run.
TEST_F(AdvisorTest, ExhaustedFighterEndsTheRunQuietly) {
  TypeStrongFighterA();
  Menu(m->Advisor1);
  const std::vector<std::string> before = AllResults();
  for (const char* text : {"0", "0.0", "-5"}) {
    SCOPED_TRACE(text);
    Type(m->A.txtend, text);
    // A changed fighter gives a run that wrongly continued different input from the one behind the
    // current labels.
    Type(m->A.txtstr, "19");
    Menu(m->Advisor1);
    EXPECT_EQ(AllResults(), before);
    // Returns to the fighter behind the saved texts. Endurance is still zero or below, so this
    // edit is not expected to refresh either.
    Type(m->A.txtstr, "20");
  }
}

// Unlike the texts that end a run quietly, two decimal points get as far as the number conversion
// and fail there. The edit is expected to report it once, and the command once more.
TEST_F(AdvisorTest, EnduranceThatIsNoNumberShowsTheConversionMessage) {
  Menu(m->Advisor1);
  TypeStrongFighterA();
  const std::vector<std::string> before = AllResults();
  Type(m->A.txtend, "1.2.3");
  EXPECT_EQ(Messages(), std::vector<std::string>{"'1.2.3' is not a valid floating point value"});
  Menu(m->Advisor1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"'1.2.3' is not a valid floating point value"});
  EXPECT_EQ(AllResults(), before);
}

TEST_F(AdvisorTest, BadSideValueRunsThenReportsWithoutChangingLabels) {
  Menu(m->Advisor1);
  const std::vector<std::string> before = AllResults();
  const TFighter a = m->ReadFighterA(), b = m->ReadFighterB();
  for (int side : {0, 3, -1}) {
    // Calls the run directly so that it can be given a side other than 1 and 2. The guard is there
    // to turn the failure into the message checked next.
    prog.app.guard([&] { adv->RunTacticAdvisor(b, a, side); });
    EXPECT_EQ(Messages(), std::vector<std::string>{"error calling advisor"});
    EXPECT_EQ(AllResults(), before);
  }
}

// The range step leaves an empty field or a lone sign alone, so only the command's readers meet
// it: fighters are read before any run, each side's current line at the start of its own run.
struct UnreadableCase {
  const char* name;
  // A pointer to member, so that one case can name a field without saying whose; the test applies
  // it to the controls of `side`.
  ui::Edit FighterControls::*field;
  int side;
  const char* text;
  // True when the bad field is read after side 1's labels have been written.
  bool side1Written;
};

// Found by googletest through argument-dependent lookup, so that a failure prints the case's name
// instead of its raw bytes.
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class AdvisorMenuUnreadable : public AdvisorTest,
                              public testing::WithParamInterface<UnreadableCase> {};

TEST_P(AdvisorMenuUnreadable, AbandonsTheCommandWhereTheFieldIsRead) {
  const UnreadableCase& c = GetParam();
  Type(m->side(c.side).*c.field, c.text);
  Menu(m->Advisor1);
  // The window is shown before the fields are read, so it stays open even when the command fails.
  EXPECT_TRUE(adv->visible());
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"'" + std::string(c.text) + "' is not a valid integer value"});
  // The labels start empty and this is the first run, so Texts{} means that side was not reached.
  EXPECT_EQ(Side(1), c.side1Written ? kDefaults : Texts{});
  EXPECT_EQ(Side(2), Texts{});
}

// The cases follow the reading order: both fighters first, then B's tactics for side 1, then A's
// tactics for side 2. Only the last case fails late enough for side 1 to be filled.
INSTANTIATE_TEST_SUITE_P(
    Advisor, AdvisorMenuUnreadable,
    testing::Values(
        UnreadableCase{"FighterBChnBeforeAnyRun", &FighterControls::txtchn, 2, "", false},
        UnreadableCase{"FighterARatingBeforeAnyRun", &FighterControls::txtrating, 1, "-", false},
        UnreadableCase{"TacticsBAggSide1Line", &FighterControls::txtagg, 2, "", false},
        UnreadableCase{"TacticsADefSide2LineAfterSide1", &FighterControls::txtdef, 1, "-", true}),
    [](const testing::TestParamInfo<UnreadableCase>& info) {
      // Becomes part of the test's name, so case names must be unique and made of letters, digits
      // or underscores.
      return std::string(info.param.name);
    });

}  // namespace
