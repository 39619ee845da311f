#pragma once
// The driver's script commands, described once: `pugcalc --help` prints them, and the command
// table of docs/driver.md and the manual page are checked against them.
#include <span>
#include <string>

struct DriverCommand {
  const char* syntax;       // "type FORM.CONTROL TEXT"
  const char* description;  // one sentence or more, plain text
};

std::span<const DriverCommand> driverCommands();

// The commands as --help lists them: the syntax, then the description indented below it,
// wrapped to `width` columns.
std::string driverCommandsHelp(std::size_t width = 79);

// The commands as the table rows of docs/driver.md: "| `SYNTAX` | DESCRIPTION |", one a line.
std::string driverCommandsTable();
