#pragma once
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/program.h"
#include "ui/headless/headless_platform.h"

// Runs pugcalc scripts against a started program. Script errors throw ScriptError.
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
  ui::Form& form(const std::string& name) const;
  ui::Control& control(const std::string& path) const;
  Program& program_;
  ui::HeadlessPlatform& platform_;
  std::ostream& out_;
};
