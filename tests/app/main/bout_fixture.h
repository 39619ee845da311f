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
  // The applied rounds, every number to the bit: the codec's text of them.
  std::string rounds() {
    BoutPlan p;
    p.rounds = prog->ledger().rounds();
    return encodeBoutPlan(p);
  }
};
