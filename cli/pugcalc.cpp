// pugcalc: runs the calculator without a display and drives it by a script.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "cli/driver.h"
#include "ui/headless/headless_platform.h"

namespace {

constexpr const char* kUsage =
    "Usage: pugcalc [OPTION]... [SCRIPT | -] [-- ARG...]\n"
    "Starts the calculator headless (ARGs are its command line) and runs SCRIPT, or standard\n"
    "input, line by line. Commands:\n"
    "  type FORM.CONTROL TEXT     the user replaces an edit's text (cut to its typed length)\n"
    "  choose FORM.CONTROL INDEX  the user picks item INDEX (from 0) of a list or list box\n"
    "  click FORM.CONTROL         the user clicks a button, check box or radio button\n"
    "  menu NAME                  the user chooses a main-menu item; hidden items run too\n"
    "  close FORM                 the user closes a window\n"
    "  answer open|save|picture|input VALUE, answer yes|no|cancel\n"
    "                             queues the answer to the next dialog (none queued: cancel;\n"
    "                             a question with none queued: no)\n"
    "  dump FORM                  prints the form's state as one JSON line\n"
    "  messages                   prints the message boxes shown since the last 'messages',\n"
    "                             the yes/no questions asked among them\n"
    "Arguments are bare words or JSON string literals (\"two words\", \"\"). Lines starting\n"
    "with # are comments. A script error exits with status 2.\n"
    "\n"
    "Options:\n"
    "  -h, --help     display this help and exit\n"
    "      --version  output version information and exit\n";

}  // namespace

int main(int argc, char** argv) {
  if (const int status = cmdline::runStandardOptions(
          "pugcalc", kUsage, std::vector<std::string>(argv + 1, argv + argc),
          cmdline::noOtherOptions, std::cout, std::cerr);
      status >= 0)
    return status;
  std::string script = "-";
  std::vector<std::string> args;
  int i = 1;
  if (i < argc && std::string(argv[i]) != "--") script = argv[i++];
  if (i < argc) {
    if (std::string(argv[i]) != "--")
      return cmdline::usageError(std::cerr, "pugcalc",
                                 "extra operand '" + std::string(argv[i]) + "'");
    for (++i; i < argc; ++i) args.emplace_back(argv[i]);
  }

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
    ++number;
    try {
      if (!driver.runLine(line)) break;
    } catch (const ScriptDriver::ScriptError& e) {
      std::cout.flush();
      std::cerr << "pugcalc: line " << number << ": " << e.message << '\n';
      return 2;
    }
  }
  return 0;
}
