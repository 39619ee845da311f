#pragma once
// The command line of both programs: the GNU standard options (--help, --version), the report
// of an option a program does not take, and the Qt options the window program accepts.
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "pug_version.h"

// How a program takes an option that is not a standard one: not at all, alone, or with the
// next argument as its value.
enum class OptionTakes { Nothing, Flag, Value };
using OptionRule = std::function<OptionTakes(std::string_view)>;

inline OptionTakes noOtherOptions(std::string_view) { return OptionTakes::Nothing; }

// The options QApplication and its platforms take (Qt accepts them with one or two dashes).
// Checking them here lets an unknown option be reported before any display is needed.
inline OptionTakes qtOption(std::string_view arg) {
  if (arg.size() > 2 && arg[1] == '-') arg.remove_prefix(1);
  static constexpr std::string_view kFlags[] = {"-reverse", "-testability", "-widgetcount",
                                                "-nograb",  "-dograb",      "-sync"};
  // clang-format off
  static constexpr std::string_view kValued[] = {
      "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
      "-qwindowtitle", "-qwindowicon", "-geometry", "-title", "-icon", "-session", "-style",
      "-stylesheet", "-display", "-name", "-visual", "-qmljsdebugger"};
  // clang-format on
  static constexpr std::string_view kJoined[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};
  for (std::string_view f : kFlags)
    if (arg == f) return OptionTakes::Flag;
  for (std::string_view v : kValued)
    if (arg == v) return OptionTakes::Value;
  for (std::string_view j : kJoined)
    if (arg.substr(0, j.size()) == j) return OptionTakes::Flag;
  return OptionTakes::Nothing;
}

// What the options of a command line ask for.
struct OptionScan {
  enum class Kind { Run, Help, Version, Unknown };
  Kind kind = Kind::Run;
  std::string option;  // the unknown option
};

// Reads ARGS (without the program name) up to "--"; the first -h/--help, --version or unknown
// option decides. "-" alone is an operand; the value of an option taken with one is skipped.
inline OptionScan scanOptions(const std::vector<std::string>& args, const OptionRule& other) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") break;
    if (a.size() < 2 || a[0] != '-') continue;
    if (a == "-h" || a == "--help") return {OptionScan::Kind::Help, ""};
    if (a == "--version") return {OptionScan::Kind::Version, ""};
    switch (other(a)) {
      case OptionTakes::Nothing:
        return {OptionScan::Kind::Unknown, a};
      case OptionTakes::Value:
        ++i;
        break;
      case OptionTakes::Flag:
        break;
    }
  }
  return {};
}

// The operands: every argument that is no option, those after "--" included ("--" itself not).
// The window program reads them after QApplication has removed the options its platform
// uses; a Qt option left over (one of another platform) is dropped with its value.
inline std::vector<std::string> commandOperands(const std::vector<std::string>& args,
                                                const OptionRule& other) {
  std::vector<std::string> operands;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      operands.insert(operands.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                      args.end());
      break;
    }
    if (a.size() < 2 || a[0] != '-') {
      operands.push_back(a);
    } else if (other(a) == OptionTakes::Value) {
      ++i;
    }
  }
  return operands;
}

inline void printVersion(std::ostream& out, std::string_view program) {
  out << program << " (Pugnet Calculator) " << kVersion << '\n'
      << kCopyright << '\n'
      << "License MIT: <https://opensource.org/license/mit>\n"
      << "This is free software: you are free to change and redistribute it.\n"
      << "There is NO WARRANTY, to the extent permitted by law.\n";
}

// A wrong command line: the message and the pointer to --help on ERR; the exit status 2.
inline int usageError(std::ostream& err, std::string_view program, std::string_view message) {
  err << program << ": " << message << '\n'
      << "Try '" << program << " --help' for more information.\n";
  return 2;
}

// Acts on the standard options: the usage or the version on OUT (status 0), an unknown option
// on ERR (status 2). Returns -1 when the program is to start.
inline int runStandardOptions(std::string_view program, std::string_view usage,
                              const std::vector<std::string>& args, const OptionRule& other,
                              std::ostream& out, std::ostream& err) {
  const OptionScan scan = scanOptions(args, other);
  switch (scan.kind) {
    case OptionScan::Kind::Help:
      out << usage;
      return 0;
    case OptionScan::Kind::Version:
      printVersion(out, program);
      return 0;
    case OptionScan::Kind::Unknown:
      return usageError(err, program, "unrecognized option '" + scan.option + "'");
    case OptionScan::Kind::Run:
      break;
  }
  return -1;
}

inline constexpr const char* kWindowProgramUsage =
    "Usage: pugnet-calculator [OPTION]... [FIGHTER-FILE [SIDE]]\n"
    "Opens the Pugnet Calculator. A FIGHTER-FILE is loaded into Fighter B, or into Fighter A\n"
    "when SIDE is 1.\n"
    "\n"
    "Options:\n"
    "  -h, --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "Qt's own options are accepted too, for example -platform NAME, -style NAME, -reverse.\n"
    "\n"
    "Environment:\n"
    "  PUG_SHOW=NAME,...  opens the named windows or runs the named menu items at start\n"
    "  PUG_GRAB=FOLDER    saves a PNG of every visible window into FOLDER, then quits\n";

// The window program's options, before QApplication exists (so no display is needed).
inline int windowProgramOptions(int argc, char** argv, std::ostream& out, std::ostream& err) {
  return runStandardOptions("pugnet-calculator", kWindowProgramUsage,
                            std::vector<std::string>(argv + 1, argv + argc), qtOption, out, err);
}
