// The driver's commands are described once (cli/commands.cpp): the table of the driver's page
// (docs/driver.md) must be that list, the manual page must name every command, and the driver
// must know every one.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/program.h"
#include "cli/commands.h"
#include "cli/driver.h"
#include "ui/headless/headless_platform.h"

namespace {

std::string readSource(const std::string& relative) {
  std::ifstream in(std::string(PUG_SOURCE_DIR) + "/" + relative, std::ios::binary);
  if (!in) ADD_FAILURE() << "cannot read " << relative;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string firstWord(const char* syntax) {
  const std::string s = syntax;
  return s.substr(0, s.find(' '));
}

TEST(DriverCommandsDoc, DriverPageTableIsTheCommandList) {
  const std::string page = readSource("docs/driver.md");
  const std::string head = "| command | meaning |\n|---|---|\n";
  const auto start = page.find(head);
  ASSERT_NE(start, std::string::npos);
  const auto body = start + head.size();
  const auto end = page.find("\n\n", body);
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(page.substr(body, end + 1 - body), driverCommandsTable());
}

TEST(DriverCommandsDoc, ManualPageNamesEveryCommand) {
  const std::string page = readSource("packaging/pugcalc.1.in");
  const auto section = page.find(".SH COMMANDS");
  ASSERT_NE(section, std::string::npos);
  const std::string commands = page.substr(section, page.find(".SH", section + 1) - section);
  for (const DriverCommand& c : driverCommands()) {
    const std::string word = firstWord(c.syntax);
    EXPECT_TRUE(commands.find(".B " + word) != std::string::npos ||
                commands.find(".BI " + word) != std::string::npos ||
                commands.find(".BI \"" + word) != std::string::npos)
        << word;
  }
}

TEST(DriverCommandsDoc, HelpListsEveryCommandWithinItsWidth) {
  const std::string help = driverCommandsHelp();
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
  for (const DriverCommand& c : driverCommands())
    EXPECT_NE(help.find(std::string("  ") + c.syntax + "\n"), std::string::npos) << c.syntax;
}

// Each listed command is one the driver runs: called without its arguments it complains about
// them, never that the command is unknown.
TEST(DriverCommandsDoc, DriverKnowsEveryListedCommand) {
  ui::HeadlessPlatform platform;
  Program program(platform, {});
  program.start();
  std::ostringstream out;
  ScriptDriver driver(program, platform, out);
  for (const DriverCommand& c : driverCommands()) {
    const std::string word = firstWord(c.syntax);
    try {
      driver.runLine(word);
    } catch (const ScriptDriver::ScriptError& e) {
      EXPECT_EQ(e.message.find("unknown command"), std::string::npos) << word << ": " << e.message;
    }
  }
}

}  // namespace
