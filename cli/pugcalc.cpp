// pugcalc: runs the calculator without a display and drives it by a script.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "cli/commands.h"
#include "cli/driver.h"
#include "ui/headless/headless_platform.h"

namespace {

std::string usage() {
  return "Usage: pugcalc [OPTION]... [SCRIPT | -] [-- ARG...]\n"
         "Starts the calculator headless (ARGs are its command line) and runs SCRIPT, or\n"
         "standard input, line by line. Commands:\n" +
         driverCommandsHelp() +
         "Arguments are bare words or JSON string literals (\"two words\", \"\"). Lines starting\n"
         "with # are comments. A script error exits with status 2.\n"
         "\n"
         "Options:\n"
         "  -h, --help     display this help and exit\n"
         "      --version  output version information and exit\n";
}

}  // namespace

int main(int argc, char** argv) {
  // A negative status means the options asked for nothing final and the run goes on; zero or more
  // is the exit status, returned before the program is built.
  if (const int status =
          runStandardOptions("pugcalc", usage(), std::vector<std::string>(argv + 1, argv + argc),
                             noOtherOptions, std::cout, std::cerr);
      status >= 0)
    return status;
  std::string script = "-";
  std::vector<std::string> args;
  int i = 1;
  // The first argument is the script unless it is "--", in which case standard input stays chosen.
  // With "s.txt -- a b" the script is s.txt and args becomes {a, b}.
  if (i < argc && std::string(argv[i]) != "--") script = argv[i++];
  if (i < argc) {
    if (std::string(argv[i]) != "--")
      return usageError(std::cerr, "pugcalc", "extra operand '" + std::string(argv[i]) + "'");
    for (++i; i < argc; ++i) args.emplace_back(argv[i]);
  }

  // Declared outside the branch because in may point to it until the last line is read.
  std::ifstream file;
  std::istream* in = &std::cin;
  if (script != "-") {
    file.open(script);
    if (!file) {
      std::cerr << "pugcalc: cannot open script '" << script << "'\n";
      return 2;
    }
    in = &file;
  }

  ui::HeadlessPlatform platform;
  Program program(platform, args);
  program.start();
  ScriptDriver driver(program, platform, std::cout);
  std::string line;
  int number = 0;
  while (std::getline(*in, line)) {
    // Counted before the line runs, so errors give 1-based numbers that include comment lines.
    ++number;
    try {
      if (!driver.runLine(line)) break;
    } catch (const ScriptDriver::ScriptError& e) {
      // Flushing first keeps the script's earlier output ahead of the error when both streams
      // share a destination.
      std::cout.flush();
      std::cerr << "pugcalc: line " << number << ": " << e.message << '\n';
      return 2;
    }
  }
  return 0;
}
