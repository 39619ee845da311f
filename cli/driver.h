#pragma once
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/program.h"
#include "ui/headless/headless_platform.h"

// Runs pugcalc scripts against a started program. The user's actions enter through
// ui/user_input.h as a script's (InputSource::Script). Script errors throw ScriptError: a line
// the driver cannot read, an action the rules refuse, and an unexpected error inside an action.
class ScriptDriver {
 public:
  struct ScriptError {
    std::string message;
  };
  ScriptDriver(Program& program, ui::HeadlessPlatform& platform, std::ostream& out);
  // Runs one script line; returns false once the program has ended.
  bool runLine(const std::string& line);
  static std::vector<std::string> tokenize(const std::string& line);
  nlohmann::ordered_json dumpForm(const ui::Form& form) const;

 private:
  using Tokens = std::vector<std::string>;
  struct Command {
    const char* name;
    int args;
    void (ScriptDriver::*run)(const Tokens&);
  };
  static const Command kCommands[];
  void type(const Tokens& t);
  void choose(const Tokens& t);
  void click(const Tokens& t);
  void menu(const Tokens& t);
  void drop(const Tokens& t);
  void close(const Tokens& t);
  void answer(const Tokens& t);
  void dump(const Tokens& t);
  void messages(const Tokens& t);
  void clipboard(const Tokens& t);

  ui::Form& form(const std::string& name) const;
  ui::Control& control(const std::string& path) const;
  Program& program_;
  ui::HeadlessPlatform& platform_;
  std::ostream& out_;
};
