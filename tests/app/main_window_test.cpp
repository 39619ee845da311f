// The main window: layout, start-up, the recalculation driver and bad input.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/driver.h"
#include "tests/app/app_fixture.h"

namespace {

using MainWindow = AppTest;

// Checks one table for both sides. Side 2 repeats side 1 shifted right by 200, so txtstr1 is
// expected at x 40 and txtstr2 at x 240, both at y 40.
TEST_F(MainWindow, FighterInputsStartWithTheirDefaultsHintsAndLimits) {
  struct Row {
    const char* name;
    const char* text;
    const char* hint;
    bool shown;
    int maxLength;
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

// The first four checks fix the selected texts; the others pin items by position, with index 8 the
// last of the nine styles. Reordering a list would change what a chosen index means.
TEST_F(MainWindow, ListsHoldTheirItemsAndStartOnTheDefaults) {
  for (FighterControls* s : {&m->A, &m->B}) {
    EXPECT_EQ(s->cmbcut.text(), "low");
    EXPECT_EQ(s->cmbbuild.text(), "very heavy");
    EXPECT_EQ(s->cmbstyle.text(), "straight");
    EXPECT_EQ(s->cmbtarget.text(), "opportunity");
    EXPECT_EQ(s->cmbstyle.items().size(), 9u);
    EXPECT_EQ(s->cmbstyle.items()[8], "allout");
    EXPECT_EQ(s->cmbbuild.items()[2], "a little light");
    EXPECT_EQ(s->cmbtarget.items()[3], "cuts");
  }
}

// These are the texts of the layout, not computed ones. Some hints show the difference: txtenddam1
// starts with 7.4 and txtaftrnd1 with 142.0, while calculating the same inputs gives 6.9 and
// 142.5. A recalculation during start-up would therefore fail here.
TEST_F(MainWindow, ResultsStartWithTheLayoutTextsHiddenValuesAndColours) {
  struct Row {
    const char* name;
    const char* text;
    const char* hint;
    ui::Color color;
    int x, y;
  };
  const Row rows[] = {
      {"txtenddam2", "6.9", "7.4", ui::clBlack, 456, 40},
      {"txtenddif", "+0.0", "Damage + Fatigue Difference", ui::clGreen, 500, 40},
      {"txtenddam1", "6.9", "7.4", ui::clBlack, 552, 40},
      {"txtfat1", "1.5", "", ui::clBlack, 456, 72},
      {"txtdiff", "+0.0%", "Endurance Advantage Gain", ui::clGreen, 500, 72},
      {"txtaftrnd1", "95.0", "142.0", ui::clBlack, 456, 104},
      {"txtstundam2", "6.9", "", ui::clBlack, 456, 136},
      {"txtstunchin1", "0.69", "", ui::clRed, 552, 168},
      {"txtcuts1", "7.0", "4.0", ui::clBlue, 456, 200},
      {"txtdamage1", "0", "0", ui::clRed, 456, 232},
      {"txtdamage2", "0", "0", ui::clRed, 552, 232},
      {"txthitp2", "52", "", ui::clBlack, 552, 264},
      {"txttotal1", "70", "", ui::clBlack, 160, 168},
      {"txtwgtmax2", "146", "", ui::clBlack, 240, 200},
      {"txtwgtmin1", "140", "", ui::clBlack, 96, 200},
      {"txtwgtnr1", "146.1", "", ui::clBlack, 152, 200},
      {"txtaploss2", "0", "", ui::clBlack, 360, 240},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* e = dynamic_cast<ui::Edit*>(m->findControl(r.name));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), r.text);
    EXPECT_EQ(e->hint(), r.hint);
    EXPECT_EQ(e->fontColor(), r.color);
    EXPECT_TRUE(e->readOnly);
    EXPECT_EQ(e->tabOrder, -1);
    EXPECT_EQ(e->geometry.x, r.x);
    EXPECT_EQ(e->geometry.y, r.y);
  }
  // A hint can be filled while its display is off, so the text and showHint() are checked apart.
  EXPECT_FALSE(m->A.txtenddam.showHint());
  EXPECT_TRUE(m->A.txtaftrnd.showHint());
  EXPECT_EQ(m->lbldecision.caption(), "Round is a 10-10 tie");
  EXPECT_EQ(m->A.lblpunches.caption(), "28 of 54 - 8 pp, 12 jabs, 8 rights - 80 points");
  EXPECT_EQ(m->lbldecision.fontColor(), 0x80FFFFu);
  for (ui::Edit* e : {&dc->txtscore, &dc->txtwon, &dc->txtlost, &dc->txtmy, &dc->txthis}) {
    EXPECT_EQ(e->hint(), "0");
    EXPECT_FALSE(e->showHint());
  }
}

TEST_F(MainWindow, KeyboardOrderRunsThroughAThenBThenWeightAndButtons) {
  std::vector<ui::Control*> stops;
  for (ui::Control* c : m->controls())
    if (c->tabOrder >= 0) stops.push_back(c);
  // std::sort leaves the order of equal keys open, so the comparison below relies on each stop
  // having a tabOrder of its own.
  std::sort(stops.begin(), stops.end(),
            [](ui::Control* a, ui::Control* b) { return a->tabOrder < b->tabOrder; });
  std::vector<std::string> names;
  for (ui::Control* c : stops) names.push_back(c->name());
  std::vector<std::string> expected;
  for (const char* side : {"1", "2"})
    for (const char* n : {"txtstr", "txtspd", "txtchn", "txtkp", "txtagl", "txtcon", "txthgt",
                          "cmbcut", "cmbbuild", "txtrating", "txtstatus", "txtagg", "txtpow",
                          "txtdef", "cmbstyle", "cmbtarget", "txtend", "chkcheat"})
      expected.push_back(n + std::string(side));
  for (const char* n : {"chkweight", "Button1", "Button2"}) expected.push_back(n);
  EXPECT_EQ(names, expected);
  EXPECT_EQ(m->defaultButton(), &m->Button1);
}

TEST_F(MainWindow, MenuIsLaidOutInOrder) {
  std::vector<std::string> rows;
  // A std::function, because the lambda calls itself for submenus. Each item is pushed before its
  // children, so the rows read as the menu does from top to bottom, with one '>' per level.
  std::function<void(const std::vector<std::unique_ptr<ui::MenuItem>>&, int)> walk =
      [&](const auto& items, int depth) {
        for (const auto& i : items) {
          // A row is name, caption and shortcut, followed by flags only for states that differ
          // from visible, enabled and unchecked. The item N4 with caption "-", no shortcut and
          // hidden becomes ">N4|-||hidden".
          rows.push_back(std::string(depth, '>') + i->name() + "|" + i->caption() + "|" +
                         i->shortcut() + (i->visible() ? "" : "|hidden") +
                         (i->enabled() ? "" : "|disabled") + (i->checked() ? "|checked" : ""));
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
      "Background1|&Background|",
      ">Load3|Load|",
      ">SetAsDefault1|Set As Default|",
      ">RemoveAsDefault1|Remove Default|",
      "DecisionCapture1|&Decision Capture|",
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

// Forms are compared in the order in which the application holds them, main window first. The loop
// below skips that one, because it is the only form expected to be visible.
TEST_F(MainWindow, WindowsAreCreatedHiddenInOrderWithTheirFrames) {
  std::vector<std::string> names;
  for (ui::Form* f : prog.app.forms()) names.push_back(f->name());
  EXPECT_EQ(names, (std::vector<std::string>{"frmmain", "frmabout", "frmdecision", "frmround",
                                             "frmadvisor", "frmkpscout", "frmarchive"}));
  EXPECT_TRUE(m->visible());
  EXPECT_EQ(m->caption(), "Varnel's Pugnet Calculator v1.6.7");
  EXPECT_EQ(prog.app.title, "Varnel's Pugnet Calculator v1.6.7");
  EXPECT_EQ(m->clientWidth, 618);
  EXPECT_EQ(m->clientHeight, 446);
  EXPECT_EQ(m->left, 377);
  EXPECT_EQ(m->top, 118);
  EXPECT_FALSE(m->borderIcons.maximize);
  for (ui::Form* f : prog.app.forms()) {
    if (f == m) continue;
    SCOPED_TRACE(f->name());
    EXPECT_FALSE(f->visible());
    EXPECT_TRUE(f->stayOnTop);
    EXPECT_EQ(f->color, ui::clWhite);
  }
  EXPECT_EQ(dc->caption(), "Decision Capture");
  EXPECT_EQ(dc->clientWidth, 339);
  EXPECT_EQ(dc->clientHeight, 347);
}

// --- The recalculation driver -----------------------------------------------------------

TEST_F(MainWindow, RangeStepCorrectsTypedValues) {
  struct Case {
    ui::Edit FighterControls::*field;
    const char* typed;
    const char* shown;
  };
  // txtstr, txtdef and txtagg stop at 1, txtkp and txtstatus at 0, and txthgt is held within -2 to
  // 25. Values inside the limits, such as -1 for txthgt, stay as typed, and txtrating accepts -5.
  const Case cases[] = {
      {&FighterControls::txtstr, "0", "1"},     {&FighterControls::txtstr, "-7", "1"},
      {&FighterControls::txtdef, "0", "1"},     {&FighterControls::txtagg, "-1", "1"},
      {&FighterControls::txthgt, "-5", "-2"},   {&FighterControls::txthgt, "-3", "-2"},
      {&FighterControls::txthgt, "30", "25"},   {&FighterControls::txthgt, "-1", "-1"},
      {&FighterControls::txthgt, "0", "0"},     {&FighterControls::txtkp, "-4", "0"},
      {&FighterControls::txtstatus, "-1", "0"}, {&FighterControls::txtrating, "-5", "-5"},
      {&FighterControls::txtcon, "99", "99"},
  };
  for (const Case& c : cases) {
    for (FighterControls* s : {&m->A, &m->B}) {
      ui::Edit& e = s->*c.field;
      SCOPED_TRACE(e.name() + " typed " + c.typed);
      const std::string before = e.text();
      Type(e, c.typed);
      EXPECT_EQ(e.text(), c.shown);
      Type(e, before);
    }
  }
}

TEST_F(MainWindow, CorrectedStrengthGivesTheResultsOfStrengthOne) {
  Type(m->A.txtstr, "0");
  const auto corrected = Snapshot();
  EXPECT_EQ(m->A.txtstr.text(), "1");
  // Back to 14 first: the field already reads "1" after the correction, so typing 1 straight away
  // would not show a calculation of its own. The total then falls by the 13 points taken away,
  // from 70 to 57.
  Type(m->A.txtstr, "14");
  Type(m->A.txtstr, "1");
  EXPECT_EQ(Snapshot(), corrected);
  EXPECT_EQ(m->A.txttotal.text(), "57");
}

// None of these texts is longer than two characters, so the two-character fields keep them whole
// and the check sees exactly what was typed.
TEST_F(MainWindow, UnusableTextsStopSilentlyAndChangeNothing) {
  Type(m->A.txtstr, "15");  // leave the start-up defaults so results are computed ones
  for (FighterControls* s : {&m->A, &m->B}) {
    for (ui::Edit* e : s->rangeOrder()) {
      for (const char* text : {"", "-", ".", "+5", " 5", "1a", "5-", "--"}) {
        SCOPED_TRACE(e->name() + " <- '" + text + "'");
        const std::string before = e->text();
        auto expected = Snapshot();
        Type(*e, text);
        // The expected state is the one before typing with just this field's text replaced, so a
        // result or another field that moved shows up in the comparison.
        expected["frmmain." + e->name()] = text;
        EXPECT_EQ(Snapshot(), expected);
        Type(*e, before);
      }
    }
  }
}

// These get past the character check that stops the texts in the test above and fail only when
// converted. One message is expected per typed text, and the results stay as they were.
TEST_F(MainWindow, TextsThatPassTheCheckButAreNoWholeNumberShowTheMessageOnce) {
  struct Case {
    ui::Edit FighterControls::*field;
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {&FighterControls::txtstr, "1.", "'1.' is not a valid integer value"},
      {&FighterControls::txtkp, ".5", "'.5' is not a valid integer value"},
      {&FighterControls::txtdef, "1.2.3", "'1.' is not a valid integer value"},  // cut to 2
      {&FighterControls::txtrating, "-.", "'-.' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    ui::Edit& e = m->B.*c.field;
    SCOPED_TRACE(e.name());
    const std::string before = e.text();
    const auto results = Snapshot();
    Type(e, c.typed);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    auto expected = results;
    // Uses the field's text rather than c.typed, since "1.2.3" is held as "1.".
    expected["frmmain." + e.name()] = e.text();
    EXPECT_EQ(Snapshot(), expected);
    Type(e, before);
  }
  // A long text set by the program is no 32-bit number.
  prog.app.guard([&] { m->A.txtstr.setText("99999999999"); });
  EXPECT_EQ(Messages(), std::vector<std::string>{"'99999999999' is not a valid integer value"});
  // Until it is corrected, every recalculation stops at it with the same message.
  Type(m->A.txtspd, "13");
  // The message is about A's strength although the speed was changed: the recalculation reads the
  // other inputs too, not just the edited one.
  EXPECT_EQ(Messages(), std::vector<std::string>{"'99999999999' is not a valid integer value"});
  Type(m->A.txtstr, "14");
  // Typed, the same text is cut to the field's two characters and computes.
  Type(m->A.txtspd, "99999999999");
  EXPECT_EQ(m->A.txtspd.text(), "99");
  EXPECT_TRUE(Messages().empty());
}

// A script line goes through the driver to the field and comes back as JSON, which has to be valid
// UTF-8 although the field holds raw bytes.
TEST_F(MainWindow, DriverDumpsTextsThatAreNoUtf8InsteadOfFailing) {
  std::ostringstream out;
  ScriptDriver driver(prog, platform, out);
  // A script in another encoding: the typed bytes stop the recalculation like any letter.
  driver.runLine(
      "type frmmain.txtstr1 \xff\xfe"
      "5");
  // The field keeps two bytes, so the 5 is cut off. In the script line it stands in a literal of
  // its own, because a digit right after \xfe would be read as part of the escape.
  EXPECT_EQ(m->A.txtstr.text(), "\xff\xfe");
  driver.runLine("dump frmmain");
  const auto dump = nlohmann::json::parse(out.str());
  // Each of the two invalid bytes is replaced by one U+FFFD in the dump, while the field itself
  // keeps them.
  EXPECT_EQ(dump["controls"]["txtstr1"]["text"], "\ufffd\ufffd");
  EXPECT_EQ(dump["controls"]["txttotal1"]["text"], "70");
}

// An empty field stops the calculation, so the results of strength 16 stay. With 3 typed it runs
// again, and the total is 70 + 2 + 3 = 75.
TEST_F(MainWindow, ClearingKpKeepsEveryResultAndTypingADigitRecalculates) {
  Type(m->A.txtstr, "16");
  const auto before = Snapshot();
  Type(m->A.txtkp, "");
  auto expected = before;
  expected["frmmain.txtkp1"] = "";
  EXPECT_EQ(Snapshot(), expected);
  Type(m->A.txtkp, "3");
  EXPECT_EQ(m->A.txttotal.text(), "75");
}

// Side B's empty endurance stops the calculation between its stages: A's total (70 + 5 = 75),
// weight and endurance hint are already written, the round results are not. The hint goes from
// 150.0 at conditioning 15 to 200.0 at 20.
TEST_F(MainWindow, EmptyEnduranceStillUpdatesProfileFiguresAndTheOtherHint) {
  Type(m->B.txtend, "");
  Type(m->A.txtcon, "20");
  EXPECT_EQ(m->A.txttotal.text(), "75");
  EXPECT_EQ(m->A.txtwgtmin.text(), "138");  // Round(146 x 0.945)
  EXPECT_EQ(m->A.txtend.hint(), "200.0");
  // Round results keep the layout's texts.
  EXPECT_EQ(m->A.txtfat.text(), "1.5");
  EXPECT_EQ(m->A.txtaftrnd.hint(), "142.0");
  EXPECT_EQ(m->A.txtenddam.hint(), "7.4");
}

// Endurance is converted as a floating point number, hence a different message from the
// whole-number fields. The hint 142.0 is still the layout's; a finished calculation of the
// defaults gives 142.5.
TEST_F(MainWindow, EnduranceThatIsNoNumberShowsTheFloatingMessage) {
  Type(m->A.txtend, "1.2.3");
  EXPECT_EQ(Messages(), std::vector<std::string>{"'1.2.3' is not a valid floating point value"});
  EXPECT_EQ(m->A.txtaftrnd.hint(), "142.0");
}

TEST_F(MainWindow, ExhaustedEnduranceStopsAfterTheHintsWithoutGarbage) {
  for (const char* text : {"0", "-5", "0.0", "-0"}) {
    SCOPED_TRACE(text);
    // Starting from 90 each time gives a state computed from a usable endurance to compare with.
    Type(m->A.txtend, "90");
    const auto before = Snapshot();
    Type(m->A.txtend, text);
    EXPECT_TRUE(Messages().empty());
    auto after = Snapshot();
    for (const auto& [key, value] : after) {
      EXPECT_EQ(value.find("nan"), std::string::npos) << key;
      EXPECT_EQ(value.find("INF"), std::string::npos) << key;
    }
    // The field's own text and hint may change; they are set to the old values so that the rest
    // can be compared as a whole.
    after["frmmain.txtend1"] = before.at("frmmain.txtend1");
    after["frmmain.txtend1.hint"] = before.at("frmmain.txtend1.hint");
    EXPECT_EQ(after, before);
  }
}

// Strength goes away and back so that a calculation runs with the default inputs. The texts equal
// the layout's, but some hints do not: txtenddam has 6.9 for 7.4, txtaftrnd 142.5 for 142.0, and
// txtcuts on side 1 has 7.0 for 4.0. Keep the two sets of expected values apart.
TEST_F(MainWindow, AChangeThatKeepsTheDefaultsComputesTheLayoutTexts) {
  Type(m->A.txtstr, "15");
  Type(m->A.txtstr, "14");
  for (FighterControls* s : {&m->A, &m->B}) {
    SCOPED_TRACE(s->side);
    EXPECT_EQ(s->txttotal.text(), "70");
    EXPECT_EQ(s->txtaploss.text(), "0");
    EXPECT_EQ(s->txtwgtmax.text(), "146");
    EXPECT_EQ(s->txtwgtmin.text(), "140");
    EXPECT_EQ(s->txtwgtnr.text(), "146.1");
    EXPECT_EQ(s->txtfat.text(), "1.5");
    EXPECT_EQ(s->txtenddam.text(), "6.9");
    EXPECT_EQ(s->txtenddam.hint(), "6.9");
    EXPECT_EQ(s->txtstundam.text(), "6.9");
    EXPECT_EQ(s->txtstunchin.text(), "0.69");
    EXPECT_EQ(s->txtstunchin.hint(), "");
    EXPECT_EQ(s->txtaftrnd.text(), "95.0");
    EXPECT_EQ(s->txtaftrnd.hint(), "142.5");
    EXPECT_EQ(s->txtcuts.text(), "7.0");
    EXPECT_EQ(s->txtcuts.hint(), "7.0");
    EXPECT_EQ(s->txthitp.text(), "52");
    EXPECT_EQ(s->txtend.hint(), "150.0");
    for (ui::Edit* e : {&s->txtstr, &s->txtspd, &s->txtagl, &s->txtchn, &s->txtagg, &s->txtpow})
      EXPECT_EQ(e->hint(), "0.00");
    EXPECT_EQ(s->lblpunches.caption(), "28 of 54 - 8 pp, 12 jabs, 8 rights - 80 points");
  }
  EXPECT_EQ(m->txtenddif.text(), "+0.0");
  EXPECT_EQ(m->txtenddif.fontColor(), ui::clGreen);
  EXPECT_EQ(m->txtdiff.text(), "+0.0%");
  EXPECT_EQ(m->txtdiff.fontColor(), ui::clGreen);
  EXPECT_EQ(m->lbldecision.caption(), "Round is a 10-10 tie");
}

// The defaults 6 + 6 + 8 use up 20. Here 10 + 8 + 5 = 23, which leaves a REST of 20 - 23 = -3; it
// stays negative, and the typed values are not cut back.
TEST_F(MainWindow, TacticsAboveTwentyAreAccepted) {
  Type(m->A.txtagg, "10");
  Type(m->A.txtpow, "8");
  Type(m->A.txtdef, "5");
  EXPECT_EQ(m->A.txtagg.text(), "10");
  EXPECT_EQ(m->ReadTacticsA().REST, -3);
  EXPECT_NE(m->A.txtfat.text(), "1.5");
}

// Under this rule set conditioning 15 and chin 10 count together: (15 + 10) x 10 = 250.0, where
// the standard hint is 15 x 10 = 150.0. Choosing the menu item is enough to update the hints.
TEST_F(MainWindow, EkoEnduranceHintCountsChin) {
  Menu(m->EKO1);
  EXPECT_EQ(m->A.txtend.hint(), "250.0");
  EXPECT_EQ(m->B.txtend.hint(), "250.0");
}

}  // namespace
