#pragma once
#include <map>
#include <sstream>
#include <string>

#include "app/program_fixture.h"
#include "cli/driver.h"
#include "engine/files/bout_plan_file.h"

// A program whose whole bout is compared before and after a plan travels (a file, a link).
class BoutTest : public ProgramTest {
 protected:
  // Every window as the driver dumps it: texts, hints, colours, checks, enabled states, menu;
  // one entry per control and menu item.
  using Dumps = std::map<std::string, std::string>;
  Dumps dumps() {
    std::ostringstream sink;
    ScriptDriver driver(*prog, *platform, sink);
    Dumps all;
    for (ui::Form* f : prog->app.forms()) {
      nlohmann::ordered_json form = driver.dumpForm(*f);
      for (const char* part : {"controls", "menu"})
        for (auto& [name, state] : form[part].items())
          // Recent Files follows the files used, not the bout.
          if (name.rfind("Recent", 0) != 0) all[f->name() + "." + name] = state.dump();
      form.erase("controls");
      form.erase("menu");
      all[f->name()] = form.dump();
    }
    return all;
  }
  // The first entry that differs, or "" when the windows are the same.
  static std::string difference(const Dumps& got, const Dumps& want) {
    for (const auto& [key, state] : want) {
      const auto it = got.find(key);
      if (it == got.end()) return key + " is missing";
      if (it->second != state) return key + ": " + it->second + "\n  instead of " + state;
    }
    return got.size() == want.size() ? "" : "other entries";
  }
  void apply(int times) {
    for (int i = 0; i < times; ++i) click(m->apply);
  }
  void clear() {
    act([&] { dc->clear.userClick(); });
  }
  void check(ui::CheckBox& box) {
    act([&] { box.userClick(); });
  }
  // A bout under way in the Amateur rules, every kind of field changed on both sides.
  void amateurBout() {
    menu(m->actions.amateurRules);
    type(m->sideA.strength, "21");
    type(m->sideA.height, "9");
    type(m->sideB.knockoutPower, "4");
    type(m->sideB.rating, "-3");
    choose(m->sideA.build, 2);
    choose(m->sideB.cut, 2);
    choose(m->sideA.style, 5);
    choose(m->sideB.target, 1);
    type(m->sideA.aggression, "9");
    type(m->sideB.defense, "11");
    check(m->sideB.cheat);
    check(m->weightAdvantage);
    apply(3);
    type(m->sideA.power, "4");
  }
  // The user goes on elsewhere: other rules, other fields, the bout cleared and played anew.
  void disturb() {
    clear();
    menu(m->actions.ekoRules);
    type(m->sideA.strength, "8");
    type(m->sideB.endurance, "55");
    choose(m->sideB.style, 2);
    check(m->sideA.cheat);
    apply(2);
  }
  // The applied rounds, every number to the bit: the codec's text of them.
  std::string rounds() {
    BoutPlan p;
    p.rounds = prog->ledger().rounds();
    return encodeBoutPlan(p);
  }
};
