// The main window: layout, start-up, the recalculation driver and bad input.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/program_fixture.h"
#include "cli/driver.h"

namespace {

using MainWindowTest = ProgramTest;

TEST_F(MainWindowTest, FighterInputsStartWithTheirDefaultsHintsAndLimits) {
  struct Row {
    const char* name;
    const char* text;
    const char* hint;
    // Whether the hint is displayed is a setting apart from the hint text, so both are checked. In
    // this table the fields with an empty hint are the ones that do not show it.
    bool shown;
    // The limit cuts typed text but not text set by the program. Later tests lean on it: "1.2.3"
    // typed into a two-character field becomes "1.", while the five-character endurance field
    // takes it whole.
    int maxLength;
    // The position on side 1. Side 2 repeats the layout 200 further right, so txtstr1 stands at x
    // 40 and txtstr2 at 40 + 200 * (2 - 1) = 240, with the same y.
    int x, y;
  };
  const Row rows[] = {
      {"txtstr", "14", "0.00", true, 2, 40, 40},    {"txtspd", "12", "0.00", true, 2, 40, 72},
      {"txtchn", "10", "0.00", true, 2, 40, 104},   {"txtkp", "0", "", false, 2, 160, 40},
      {"txtagl", "13", "0.00", true, 2, 160, 72},   {"txtcon", "15", "", false, 2, 160, 104},
      {"txthgt", "5", "", false, 2, 160, 136},      {"txtrating", "0", "", false, 2, 48, 240},
      {"txtstatus", "0", "", false, 2, 104, 240},   {"txtagg", "6", "0.00", true, 2, 48, 304},
      {"txtpow", "6", "0.00", true, 2, 104, 304},   {"txtdef", "8", "", false, 2, 160, 304},
      {"txtend", "100.0", "150", true, 5, 48, 400},
  };
  for (int side : {1, 2}) {
    for (const Row& r : rows) {
      const std::string name = r.name + std::to_string(side);
      SCOPED_TRACE(name);
      // The cast gives null both when no control has that name and when the control is not an edit
      // field. The ASSERT then leaves the whole test, so the rows after a bad name are not checked
      // in that run.
      auto* e = dynamic_cast<ui::Edit*>(m->findControl(name));
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->text(), r.text);
      EXPECT_EQ(e->hint(), r.hint);
      EXPECT_EQ(e->showHint(), r.shown);
      EXPECT_EQ(e->maxLength, r.maxLength);
      EXPECT_FALSE(e->readOnly);
      EXPECT_EQ(e->geometry.x, r.x + 200 * (side - 1));
      EXPECT_EQ(e->geometry.y, r.y);
    }
  }
}

TEST_F(MainWindowTest, ListsHoldTheirItemsAndStartOnTheDefaults) {
  for (SideControls* s : {&m->sideA, &m->sideB}) {
    EXPECT_EQ(s->cut.text(), "low");
    EXPECT_EQ(s->build.text(), "very heavy");
    EXPECT_EQ(s->style.text(), "straight");
    EXPECT_EQ(s->target.text(), "opportunity");
    // Nine items make index 8 the last one, so the size and "allout" together pin the end of the
    // list.
    EXPECT_EQ(s->style.items().size(), 9u);
    EXPECT_EQ(s->style.items()[8], "allout");
    EXPECT_EQ(s->build.items()[2], "a little light");
    EXPECT_EQ(s->target.items()[3], "cuts");
  }
}

// These are the layout's own texts, shown before anything is computed. Some hints differ on
// purpose from what the default inputs compute: the after-round hint is 142.0 here but 142.5 once
// calculated, and the endurance damage hint 7.4 becomes 6.9. Other tests use that difference to
// tell whether the round was calculated, so keep the two sets apart when changing either.
TEST_F(MainWindowTest, ResultsStartWithTheLayoutTextsHiddenValuesAndColours) {
  struct Row {
    const char* name;
    const char* text;
    const char* hint;
    ui::Color color;
    // Absolute positions, with no offset per side as for the inputs. The digit in the name does
    // not give the column: txtenddam2 and txtfat1 both stand at x 456, txtenddam1 and txtdamage2
    // at 552.
    int x, y;
  };
  const Row rows[] = {
      {"txtenddam2", "6.9", "7.4", ui::kBlack, 456, 40},
      {"txtenddif", "+0.0", "Damage + Fatigue Difference", ui::kGreen, 500, 40},
      {"txtenddam1", "6.9", "7.4", ui::kBlack, 552, 40},
      {"txtfat1", "1.5", "", ui::kBlack, 456, 72},
      {"txtdiff", "+0.0%", "Endurance Advantage Gain", ui::kGreen, 500, 72},
      {"txtaftrnd1", "95.0", "142.0", ui::kBlack, 456, 104},
      {"txtstundam2", "6.9", "", ui::kBlack, 456, 136},
      {"txtstunchin1", "0.69", "", ui::kRed, 552, 168},
      {"txtcuts1", "7.0", "4.0", ui::kBlue, 456, 200},
      {"txtdamage1", "0", "0", ui::kRed, 456, 232},
      {"txtdamage2", "0", "0", ui::kRed, 552, 232},
      {"txthitp2", "52", "", ui::kBlack, 552, 264},
      {"txttotal1", "70", "", ui::kBlack, 160, 168},
      {"txtwgtmax2", "146", "", ui::kBlack, 240, 200},
      {"txtwgtmin1", "140", "", ui::kBlack, 96, 200},
      {"txtwgtnr1", "146.1", "", ui::kBlack, 152, 200},
      {"txtaploss2", "0", "", ui::kBlack, 360, 240},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* e = dynamic_cast<ui::Edit*>(m->findControl(r.name));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), r.text);
    EXPECT_EQ(e->hint(), r.hint);
    EXPECT_EQ(e->fontColor(), r.color);
    EXPECT_TRUE(e->readOnly);
    // A negative tab order keeps a result out of the keyboard order; the test of that order
    // collects only controls with 0 or more.
    EXPECT_EQ(e->tabOrder, -1);
    EXPECT_EQ(e->geometry.x, r.x);
    EXPECT_EQ(e->geometry.y, r.y);
  }
  // The rows above have no column for this. The endurance damage field carries the hint "7.4"
  // without displaying it, whereas the after-round field displays its hint.
  EXPECT_FALSE(m->sideA.enduranceDamage.showHint());
  EXPECT_TRUE(m->sideA.afterRound.showHint());
  EXPECT_EQ(m->decision.caption(), "Round is a 10-10 tie");
  EXPECT_EQ(m->sideA.punches.caption(), "28 of 54 - 8 pp, 12 jabs, 8 rights - 80 points");
  EXPECT_EQ(m->decision.fontColor(), 0x80FFFFu);
  for (ui::Edit* e : {&dc->score, &dc->won, &dc->lost, &dc->myKnockdowns, &dc->hisKnockdowns}) {
    EXPECT_EQ(e->hint(), "0");
    EXPECT_FALSE(e->showHint());
  }
}

TEST_F(MainWindowTest, KeyboardOrderRunsThroughAThenBThenWeightAndButtons) {
  std::vector<ui::Control*> stops;
  for (ui::Control* c : m->controls())
    if (c->tabOrder >= 0) stops.push_back(c);
  // std::sort promises no order among equal keys, so the result is only dependable while each stop
  // has a tab order of its own.
  std::sort(stops.begin(), stops.end(),
            [](ui::Control* a, ui::Control* b) { return a->tabOrder < b->tabOrder; });
  std::vector<std::string> names;
  for (ui::Control* c : stops) names.push_back(c->name());
  std::vector<std::string> expected;
  // Eighteen stops for side A, the same eighteen for side B, then three shared ones, 39 in all.
  // The whole list is compared, so a new control that can take the focus fails the test until it
  // is entered here at its place.
  for (const char* side : {"1", "2"})
    for (const char* n : {"txtstr", "txtspd", "txtchn", "txtkp", "txtagl", "txtcon", "txthgt",
                          "cmbcut", "cmbbuild", "txtrating", "txtstatus", "txtagg", "txtpow",
                          "txtdef", "cmbstyle", "cmbtarget", "txtend", "chkcheat"})
      expected.push_back(n + std::string(side));
  for (const char* n : {"chkweight", "Button1", "Button2"}) expected.push_back(n);
  EXPECT_EQ(names, expected);
  EXPECT_EQ(m->defaultButton(), &m->apply);
}

TEST_F(MainWindowTest, MenuIsLaidOutInOrder) {
  std::vector<std::string> rows;
  // The walk is a std::function, not a plain auto lambda, because it calls itself by name for the
  // submenus. It captures by reference, so the nested calls append to the same list.
  std::function<void(const std::vector<std::unique_ptr<ui::MenuItem>>&, int)> walk =
      [&](const auto& items, int depth) {
        for (const auto& i : items) {
          // One row per item: a ">" for each level, then name, caption and shortcut, then only the
          // states that differ from visible, enabled and unchecked. A checked item one level down
          // without a shortcut reads ">Standard1|Standard||checked", where the empty part between
          // the bars is the shortcut. Spaces count too: the caption "Add Fighter A to Archive "
          // ends in one.
          rows.push_back(std::string(depth, '>') + i->name() + "|" + i->caption() + "|" +
                         i->shortcut() + (i->visible() ? "" : "|hidden") +
                         (i->enabled() ? "" : "|disabled") + (i->checked() ? "|checked" : ""));
          // Children are walked right after their parent is written, so the flat list keeps the
          // order in which the menu reads from top to bottom.
          walk(i->items(), depth + 1);
        }
      };
  walk(m->menu(), 0);
  const std::vector<std::string> expected = {
      "File1|&File|",
      ">Save1|Save Fighter A|",
      ">Load1|Load Fighter A|",
      ">N1|-|",
      ">Save2|Save Fighter B|",
      ">Load2|Load Fighter B|",
      ">N6|-|",
      ">SaveBout1|Save Bout…|",
      ">OpenBout1|Open Bout…|",
      ">ShareBout1|Share Bout…|",
      ">OpenBoutLink1|Open Bout Link…|",
      ">N4|-||hidden",
      ">NewFighterArchive1|New Fighter Archive||hidden",
      ">LoadFighterArchive1|Load Fighter Archive||hidden",
      ">AddFighterAtoArchive1|Add Fighter A to Archive ||hidden|disabled",
      ">AddFighterBtoArchive1|Add Fighter B to Archive||hidden|disabled",
      ">N2|-|",
      ">Swapfighters1|Swap Fighters|",
      ">N3|-|",
      ">Analysefighter11|Analyse Fighter A|",
      ">Analysefighter21|Analyse Fighter B|",
      ">N5|-|",
      ">Transparency1|Transparency|",
      ">N7|-|",
      ">RecentFiles1|Recent Files||disabled",
      "Background1|&Background|",
      ">Load3|Load|",
      ">SetAsDefault1|Set As Default|",
      ">RemoveAsDefault1|Remove Default|",
      ">ShowCaptions1|Show Captions|",
      "DecisionCapture1|&Decision Capture|",
      "Bout1|B&out|Ctrl+B",
      "PlayOutBout1|Play Out Bout|",
      "Scouters1|&Scouters|",
      ">RoundScout1|&Round Scout|Ctrl+R",
      ">Advisor1|&Advisor|Ctrl+A",
      ">KPScouter1|&KP Scouter|Ctrl+K",
      "Rules1|&Rules|",
      ">Standard1|Standard||checked",
      ">Professional1|Professional|",
      ">Amateur1|Amateur|",
      ">BareKnuckles1|Bare Knuckles|",
      ">EKO1|EKO|",
      "About1|About|",
  };
  EXPECT_EQ(rows, expected);
}

// The rules in force are the one checked item of the Rules menu, whichever way they were set.
TEST_F(MainWindowTest, RulesAreTheOneCheckedItemOfTheRulesMenu) {
  EXPECT_EQ(m->rules(), Rules::Standard);
  // Every rule set is applied in turn and all items are looked at each time, so an item left
  // checked from the previous round of the loop is caught as well as one that was not checked.
  for (Rules set : MainWindow::kAllRules) {
    m->setRules(set);
    EXPECT_EQ(m->rules(), set);
    for (Rules other : MainWindow::kAllRules)
      EXPECT_EQ(m->rulesItem(other)->checked(), other == set) << static_cast<int>(other);
  }
  // This time the change comes from the menu item instead of setRules, and rules() has to report
  // it just the same.
  menu(m->rulesItem(Rules::BareKnuckles));
  EXPECT_EQ(m->rules(), Rules::BareKnuckles);
  EXPECT_FALSE(m->rulesItem(Rules::EKO)->checked());
}

TEST_F(MainWindowTest, WindowsAreCreatedHiddenInOrderWithTheirFrames) {
  std::vector<std::string> names;
  for (ui::Form* f : prog->app.forms()) names.push_back(f->name());
  EXPECT_EQ(names, (std::vector<std::string>{"frmmain", "frmabout", "frmdecision", "frmround",
                                             "frmadvisor", "frmkpscout", "frmarchive", "frmbout"}));
  EXPECT_TRUE(m->visible());
  EXPECT_EQ(m->caption(), "Varnel's Pugnet Calculator v1.6.7");
  EXPECT_EQ(prog->app.title, "Varnel's Pugnet Calculator v1.6.7");
  EXPECT_EQ(m->clientWidth, 618);
  EXPECT_EQ(m->clientHeight, 446);
  EXPECT_EQ(m->left, 377);
  EXPECT_EQ(m->top, 118);
  EXPECT_FALSE(m->borderIcons.maximize);
  for (ui::Form* f : prog->app.forms()) {
    // The main window is the exception: it is visible from the start, and the checks below hold
    // for the other forms only.
    if (f == m) continue;
    SCOPED_TRACE(f->name());
    EXPECT_FALSE(f->visible());
    EXPECT_TRUE(f->stayOnTop);
    EXPECT_EQ(f->color, ui::kWhite);
  }
  EXPECT_EQ(dc->caption(), "Decision Capture");
  EXPECT_EQ(dc->clientWidth, 339);
  EXPECT_EQ(dc->clientHeight, 347);
}

// --- The recalculation driver -----------------------------------------------------------

TEST_F(MainWindowTest, RangeStepCorrectsTypedValues) {
  struct Case {
    // A pointer to member lets one row serve both fighters: s->*c.field picks the same field on
    // whichever side the loop is at.
    ui::Edit SideControls::*field;
    const char* typed;
    const char* shown;
  };
  // The rows mark out the limits. Strength, defense and aggression go no lower than 1, knockout
  // power and status no lower than 0, and height is held between -2 and 25, so -3 becomes -2 and
  // 30 becomes 25. Rating keeps -5 and conditioning keeps 99. Every typed text fits into two
  // characters, so what changes it is the range step and not the length limit.
  const Case cases[] = {
      {&SideControls::strength, "0", "1"},       {&SideControls::strength, "-7", "1"},
      {&SideControls::defense, "0", "1"},        {&SideControls::aggression, "-1", "1"},
      {&SideControls::height, "-5", "-2"},       {&SideControls::height, "-3", "-2"},
      {&SideControls::height, "30", "25"},       {&SideControls::height, "-1", "-1"},
      {&SideControls::height, "0", "0"},         {&SideControls::knockoutPower, "-4", "0"},
      {&SideControls::status, "-1", "0"},        {&SideControls::rating, "-5", "-5"},
      {&SideControls::conditioning, "99", "99"},
  };
  for (const Case& c : cases) {
    for (SideControls* s : {&m->sideA, &m->sideB}) {
      ui::Edit& e = s->*c.field;
      SCOPED_TRACE(e.name() + " typed " + c.typed);
      const std::string before = e.text();
      type(e, c.typed);
      EXPECT_EQ(e.text(), c.shown);
      // Putting the old text back makes each case start from the default inputs and keeps a
      // corrected value from carrying over into the next.
      type(e, before);
    }
  }
}

TEST_F(MainWindowTest, CorrectedStrengthGivesTheResultsOfStrengthOne) {
  type(m->sideA.strength, "0");
  const auto corrected = snapshot();
  EXPECT_EQ(m->sideA.strength.text(), "1");
  // Going through 14 moves the results away from those of strength 1, so equality below shows that
  // they were computed again from a typed 1.
  type(m->sideA.strength, "14");
  type(m->sideA.strength, "1");
  EXPECT_EQ(snapshot(), corrected);
  // The default total is 70 with strength 14, so strength 1 gives 70 - 14 + 1 = 57.
  EXPECT_EQ(m->sideA.statTotal.text(), "57");
}

TEST_F(MainWindowTest, UnusableTextsStopSilentlyAndChangeNothing) {
  type(m->sideA.strength, "15");  // leave the start-up defaults so results are computed ones
  for (SideControls* s : {&m->sideA, &m->sideB}) {
    for (ui::Edit* e : s->rangeOrder()) {
      // None of these is longer than two characters, so the length limit leaves them as typed. A
      // leading plus sign or space makes a number unusable here, although many conversions would
      // accept it.
      for (const char* text : {"", "-", ".", "+5", " 5", "1a", "5-", "--"}) {
        SCOPED_TRACE(e->name() + " <- '" + text + "'");
        const std::string before = e->text();
        auto expected = snapshot();
        type(*e, text);
        // The snapshot holds the field's own text under its form and control name. That one entry
        // is expected to change; any other difference means that a calculation ran or a correction
        // was made.
        expected["frmmain." + e->name()] = text;
        EXPECT_EQ(snapshot(), expected);
        type(*e, before);
      }
    }
  }
}

TEST_F(MainWindowTest, TextsThatPassTheCheckButAreNoWholeNumberShowTheMessageOnce) {
  struct Case {
    ui::Edit SideControls::*field;
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {&SideControls::strength, "1.", "'1.' is not a valid integer value"},
      {&SideControls::knockoutPower, ".5", "'.5' is not a valid integer value"},
      {&SideControls::defense, "1.2.3", "'1.' is not a valid integer value"},  // cut to 2
      {&SideControls::rating, "-.", "'-.' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    ui::Edit& e = m->sideB.*c.field;
    SCOPED_TRACE(e.name());
    const std::string before = e.text();
    const auto results = snapshot();
    type(e, c.typed);
    // Comparing with a list of exactly one text also proves that the message is not repeated, and
    // that nothing is left over from the case before.
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    auto expected = results;
    // The expected text is read back from the field instead of taken from the table, because
    // typing may have cut it: "1.2.3" stands there as "1.".
    expected["frmmain." + e.name()] = e.text();
    EXPECT_EQ(snapshot(), expected);
    type(e, before);
  }
  // A long text set by the program is no 32-bit number.
  prog->app.guard([&] { m->sideA.strength.setText("99999999999"); });
  EXPECT_EQ(messages(), std::vector<std::string>{"'99999999999' is not a valid integer value"});
  // Until it is corrected, every recalculation stops at it with the same message.
  type(m->sideA.speed, "13");
  EXPECT_EQ(messages(), std::vector<std::string>{"'99999999999' is not a valid integer value"});
  type(m->sideA.strength, "14");
  // Typed, the same text is cut to the field's two characters and computes.
  type(m->sideA.speed, "99999999999");
  // The cut comes before the conversion, so the number that is read is 99 and no message appears.
  // Strength has just been put back to 14, otherwise the calculation would still stop there.
  EXPECT_EQ(m->sideA.speed.text(), "99");
  EXPECT_TRUE(messages().empty());
}

// The typed text is split into two literals because a hexadecimal escape takes in every
// hexadecimal digit that follows it; written together, the 5 would become part of \xfe.
TEST_F(MainWindowTest, DriverDumpsTextsThatAreNoUtf8InsteadOfFailing) {
  std::ostringstream out;
  ScriptDriver driver(*prog, *platform, out);
  // A script in another encoding: the typed bytes stop the recalculation like any letter.
  driver.runLine(
      "type frmmain.txtstr1 \xff\xfe"
      "5");
  // Three bytes were typed, and the field's limit of two drops the 5.
  EXPECT_EQ(m->sideA.strength.text(), "\xff\xfe");
  driver.runLine("dump frmmain");
  // The complete output is parsed as one JSON value, so the type command before must not have
  // printed any text of its own. Output that is not valid JSON makes parse throw, which fails the
  // test.
  const auto dump = nlohmann::json::parse(out.str());
  // Each of the two undecodable bytes comes out as one replacement character. The field itself
  // keeps the raw bytes, as checked above.
  EXPECT_EQ(dump["controls"]["txtstr1"]["text"], "\ufffd\ufffd");
  EXPECT_EQ(dump["controls"]["txttotal1"]["text"], "70");
}

TEST_F(MainWindowTest, ClearingKpKeepsEveryResultAndTypingADigitRecalculates) {
  type(m->sideA.strength, "16");
  const auto before = snapshot();
  type(m->sideA.knockoutPower, "");
  auto expected = before;
  expected["frmmain.txtkp1"] = "";
  EXPECT_EQ(snapshot(), expected);
  type(m->sideA.knockoutPower, "3");
  // The new total counts both changes: the default 70, plus 2 for strength going from 14 to 16,
  // plus 3 for knockout power going from 0 to 3.
  EXPECT_EQ(m->sideA.statTotal.text(), "75");
}

TEST_F(MainWindowTest, EmptyEnduranceStillUpdatesProfileFiguresAndTheOtherHint) {
  // The empty text is on side B while the change comes on side A. A's own figures and endurance
  // hint need nothing from B and are still updated; the round needs both fighters and is not
  // calculated.
  type(m->sideB.endurance, "");
  type(m->sideA.conditioning, "20");
  EXPECT_EQ(m->sideA.statTotal.text(), "75");
  EXPECT_EQ(m->sideA.weightMin.text(), "138");  // Round(146 x 0.945)
  // The hint is ten times conditioning: 20 gives 200.0, as the default 15 gives 150.0.
  EXPECT_EQ(m->sideA.endurance.hint(), "200.0");
  // Round results keep the layout's texts.
  EXPECT_EQ(m->sideA.fatigue.text(), "1.5");
  EXPECT_EQ(m->sideA.afterRound.hint(), "142.0");
  EXPECT_EQ(m->sideA.enduranceDamage.hint(), "7.4");
}

TEST_F(MainWindowTest, EnduranceThatIsNoNumberShowsTheFloatingMessage) {
  // The text is five characters long, just what this field takes, so it reaches the conversion
  // uncut.
  type(m->sideA.endurance, "1.2.3");
  EXPECT_EQ(messages(), std::vector<std::string>{"'1.2.3' is not a valid floating point value"});
  EXPECT_EQ(m->sideA.afterRound.hint(), "142.0");
}

TEST_F(MainWindowTest, ExhaustedEnduranceStopsAfterTheHintsWithoutGarbage) {
  for (const char* text : {"0", "-5", "0.0", "-0"}) {
    SCOPED_TRACE(text);
    // Each text is tried from the same computed state with endurance 90, so the results to be kept
    // are real ones and not the layout's.
    type(m->sideA.endurance, "90");
    const auto before = snapshot();
    type(m->sideA.endurance, text);
    EXPECT_TRUE(messages().empty());
    auto after = snapshot();
    for (const auto& [key, value] : after) {
      EXPECT_EQ(value.find("nan"), std::string::npos) << key;
      EXPECT_EQ(value.find("INF"), std::string::npos) << key;
    }
    // The field's own text and hint are taken over from the earlier snapshot and so drop out of
    // the comparison. Everything else, on both sides, must be as it was with endurance 90.
    after["frmmain.txtend1"] = before.at("frmmain.txtend1");
    after["frmmain.txtend1.hint"] = before.at("frmmain.txtend1.hint");
    EXPECT_EQ(after, before);
  }
}

TEST_F(MainWindowTest, AChangeThatKeepsTheDefaultsComputesTheLayoutTexts) {
  // Changing strength and changing it back forces a calculation with the default inputs, so the
  // texts below are computed ones, although most look like those of the layout.
  type(m->sideA.strength, "15");
  type(m->sideA.strength, "14");
  for (SideControls* s : {&m->sideA, &m->sideB}) {
    SCOPED_TRACE(s->side);
    EXPECT_EQ(s->statTotal.text(), "70");
    EXPECT_EQ(s->apLoss.text(), "0");
    EXPECT_EQ(s->weightMax.text(), "146");
    EXPECT_EQ(s->weightMin.text(), "140");
    EXPECT_EQ(s->weightListed.text(), "146.1");
    EXPECT_EQ(s->fatigue.text(), "1.5");
    EXPECT_EQ(s->enduranceDamage.text(), "6.9");
    EXPECT_EQ(s->enduranceDamage.hint(), "6.9");
    EXPECT_EQ(s->stunDamage.text(), "6.9");
    EXPECT_EQ(s->stunChin.text(), "0.69");
    EXPECT_EQ(s->stunChin.hint(), "");
    EXPECT_EQ(s->afterRound.text(), "95.0");
    // The layout had 142.0 here. This hint, like the damage hint of 6.9 and the cuts hint of 7.0,
    // shows that the calculation has replaced the start-up texts.
    EXPECT_EQ(s->afterRound.hint(), "142.5");
    EXPECT_EQ(s->cuts.text(), "7.0");
    EXPECT_EQ(s->cuts.hint(), "7.0");
    EXPECT_EQ(s->hitPercent.text(), "52");
    EXPECT_EQ(s->endurance.hint(), "150.0");
    for (ui::Edit* e : {&s->strength, &s->speed, &s->agility, &s->chin, &s->aggression, &s->power})
      EXPECT_EQ(e->hint(), "0.00");
    EXPECT_EQ(s->punches.caption(), "28 of 54 - 8 pp, 12 jabs, 8 rights - 80 points");
  }
  // Both fighters have the same inputs, so the difference is zero, which is written with a plus
  // sign and in green.
  EXPECT_EQ(m->enduranceDifference.text(), "+0.0");
  EXPECT_EQ(m->enduranceDifference.fontColor(), ui::kGreen);
  EXPECT_EQ(m->advantageGain.text(), "+0.0%");
  EXPECT_EQ(m->advantageGain.fontColor(), ui::kGreen);
  EXPECT_EQ(m->decision.caption(), "Round is a 10-10 tie");
}

TEST_F(MainWindowTest, TacticsAboveTwentyAreAccepted) {
  type(m->sideA.aggression, "10");
  type(m->sideA.power, "8");
  type(m->sideA.defense, "5");
  EXPECT_EQ(m->sideA.aggression.text(), "10");
  // Rest is what the three tactics leave of twenty: 20 - (10 + 8 + 5) = -3. A negative rest is
  // kept as it is, and the changed fatigue below shows that the round is still calculated.
  EXPECT_EQ(m->sideA.readTactics().rest, -3);
  EXPECT_NE(m->sideA.fatigue.text(), "1.5");
}

TEST_F(MainWindowTest, EkoEnduranceHintCountsChin) {
  menu(m->actions.ekoRules);
  // Under these rules chin is added to conditioning before multiplying by ten: (15 + 10) * 10 =
  // 250.0, against 150.0 under the standard rules.
  EXPECT_EQ(m->sideA.endurance.hint(), "250.0");
  EXPECT_EQ(m->sideB.endurance.hint(), "250.0");
}

// A field is marked exactly when its text keeps the round from being recalculated: a result
// the program scribbled over survives only an unusable text.
TEST_F(MainWindowTest, MarksAgreeWithWhetherTheRoundIsRecalculated) {
  struct Case {
    ui::Edit* field;
    const char* text;
  };
  SideControls& a = m->sideA;
  SideControls& b = m->sideB;
  // The table does not say which texts are usable. The test only demands that the mark and the
  // calculation agree, so a row can be added without deciding its outcome first.
  const Case cases[] = {
      {&a.knockoutPower, ""},     {&a.knockoutPower, "-"},
      {&a.knockoutPower, "."},    {&a.knockoutPower, "1a"},
      {&a.knockoutPower, "1."},   {&a.knockoutPower, " 5"},
      {&a.knockoutPower, "+5"},   {&a.knockoutPower, "2147483648"},
      {&a.knockoutPower, "7"},    {&a.knockoutPower, "-5"},
      {&b.rating, "-2147483648"}, {&b.defense, "0"},
      {&a.endurance, ""},         {&a.endurance, "-"},
      {&a.endurance, "1.2.3"},    {&a.endurance, "0"},
      {&a.endurance, "-3"},       {&a.endurance, "0.0"},
      {&b.endurance, "1E2"},      {&b.endurance, ".5"},
      {&b.endurance, "5."},       {&b.endurance, "1e999"},
      {&b.endurance, "87.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field->name() + " = \"" + c.text + "\"");
    const std::string before = c.field->text();
    // A successful round writes the hit percentage anew, so this word is still there afterwards
    // only if the calculation stopped before the results.
    a.hitPercent.setText("scribbled");
    // The text is set by the program and not typed, because typing would cut it to the field's
    // limit: "2147483648" would arrive as a harmless "21".
    act([&] { c.field->setText(c.text); });
    messages();  // a conversion message, where the text gets that far
    const bool recalculated = a.hitPercent.text() != "scribbled";
    EXPECT_EQ(c.field->unusable().empty(), recalculated) << c.field->unusable();
    EXPECT_EQ(m->stale(), !recalculated);
    type(*c.field, before);
    // The mark and the stale state must both clear once the old text is back. The next case relies
    // on it, since a field left unusable would stop its calculation too.
    EXPECT_EQ(c.field->unusable(), "");
    EXPECT_FALSE(m->stale());
  }
}

TEST_F(MainWindowTest, MarksLeaveTextsHintsAndColoursAsTheyWere) {
  // A first change to a usable value makes the colour and hint noted below computed ones, so a
  // mark that altered them would show.
  type(m->sideA.strength, "16");
  const ui::Color stunChin = m->sideA.stunChin.fontColor();
  const std::string hint = m->sideA.strength.hint();
  type(m->sideA.strength, "x");
  type(m->sideB.endurance, "");
  EXPECT_NE(m->sideA.strength.unusable(), "");
  // The unusable strength on side A already stops the calculation, yet the endurance on side B
  // gets its mark as well: marking does not end at the first unusable field.
  EXPECT_NE(m->sideB.endurance.unusable(), "");
  EXPECT_TRUE(m->stale());
  EXPECT_EQ(m->sideA.strength.text(), "x");
  EXPECT_EQ(m->sideA.strength.hint(), hint);
  EXPECT_EQ(m->sideA.stunChin.fontColor(), stunChin);
  EXPECT_TRUE(m->sideA.fatigue.enabled());
  // One field made usable leaves the other marked and the results stale.
  type(m->sideA.strength, "16");
  EXPECT_EQ(m->sideA.strength.unusable(), "");
  EXPECT_NE(m->sideB.endurance.unusable(), "");
  EXPECT_TRUE(m->stale());
}

// The captions are placed by the fields they name: an anchor that no field has any longer
// means a field moved without its caption.
TEST_F(MainWindowTest, EveryCaptionStandsByAField) {
  // Anchors are compared for exact equality, so moving or resizing a field by a single unit
  // without its caption is enough to fail.
  auto same = [](const ui::Rect& a, const ui::Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
  };
  ASSERT_EQ(m->fieldCaptions.size(), 54u);
  for (const ui::FieldCaption& c : m->fieldCaptions) {
    SCOPED_TRACE(c.text);
    // The background control is left out of the search, so a caption cannot count as placed merely
    // because its anchor equals the background's area.
    bool found = false;
    for (const ui::Control* field : m->controls())
      found = found || (field != &m->background && same(field->geometry, c.anchor));
    // Between the results' two columns the anchor is the gap, not a field.
    if (c.place == ui::CaptionPlace::CentredIn) {
      EXPECT_FALSE(found);
      // The gap runs from the right edge of side A's cuts field to the left edge of side B's.
      // Moving either column or changing the width of A's field means changing these anchors too.
      EXPECT_EQ(c.anchor.x, m->sideA.cuts.geometry.x + m->sideA.cuts.geometry.w);
      EXPECT_EQ(c.anchor.x + c.anchor.w, m->sideB.cuts.geometry.x);
    } else {
      EXPECT_TRUE(found);
    }
  }
}

}  // namespace
