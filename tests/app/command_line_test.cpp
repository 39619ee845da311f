/*
 * Checks how the command line is sorted into standard options, Qt's options and operands, and what
 * the program prints and returns for it. The scan goes from left to right and the first help,
 * version or unknown option decides the result; without one the program runs. Which further
 * options are accepted depends on the function passed in, so the same scan serves the driver,
 * which takes none, and the window program, which takes Qt's.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using Args = std::vector<std::string>;

namespace {

OptionScan driverScan(const Args& args) { return scanOptions(args, noOtherOptions); }
OptionScan windowScan(const Args& args) { return scanOptions(args, qtOption); }

}  // namespace

TEST(StandardOptions, HelpVersionAndTheFirstOneDecides) {
  EXPECT_EQ(driverScan({}).kind, OptionScan::Kind::Run);
  EXPECT_EQ(driverScan({"script.pug"}).kind, OptionScan::Kind::Run);
  EXPECT_EQ(driverScan({"-h"}).kind, OptionScan::Kind::Help);
  EXPECT_EQ(driverScan({"script.pug", "--help"}).kind, OptionScan::Kind::Help);
  EXPECT_EQ(driverScan({"--version"}).kind, OptionScan::Kind::Version);
  // Scanning stops at --version, so the unknown option after it goes unnoticed; in the reverse
  // case below the unknown one comes first and wins.
  EXPECT_EQ(driverScan({"--version", "--bogus"}).kind, OptionScan::Kind::Version);
  const OptionScan unknown = driverScan({"--bogus", "--help"});
  EXPECT_EQ(unknown.kind, OptionScan::Kind::Unknown);
  EXPECT_EQ(unknown.option, "--bogus");
  // Abbreviations and joined values are not the standard options.
  EXPECT_EQ(driverScan({"--vers"}).option, "--vers");
  EXPECT_EQ(driverScan({"--help=all"}).option, "--help=all");
  EXPECT_EQ(driverScan({"-hx"}).option, "-hx");
}

TEST(StandardOptions, DashAloneIsAnOperandAndDoubleDashEndsTheOptions) {
  EXPECT_EQ(driverScan({"-"}).kind, OptionScan::Kind::Run);
  // The "-" is an operand and does not end the options; the "--" after it does, which makes --help
  // and -x operands too.
  EXPECT_EQ(driverScan({"-", "--", "--help", "-x"}).kind, OptionScan::Kind::Run);
  EXPECT_EQ(driverScan({"--", "--version"}).kind, OptionScan::Kind::Run);
  // An unknown option before the "--" is still reported.
  EXPECT_EQ(driverScan({"-x", "--"}).option, "-x");
}

TEST(StandardOptions, QtOptionsAreTakenWithTheirValues) {
  EXPECT_EQ(windowScan({"-platform", "offscreen", "fighter.ftr"}).kind, OptionScan::Kind::Run);
  EXPECT_EQ(windowScan({"--platform", "offscreen"}).kind, OptionScan::Kind::Run);
  // Three forms in one call: a value joined by "=", an option that takes no value, and a value as
  // the next argument.
  EXPECT_EQ(windowScan({"-style=fusion", "-reverse", "--stylesheet", "a.qss"}).kind,
            OptionScan::Kind::Run);
  // A value is never read as an option, as Qt reads it too.
  EXPECT_EQ(windowScan({"-platform", "--version"}).kind, OptionScan::Kind::Run);
  // Only one argument is taken as the value; the scan then goes on and finds the unknown option.
  EXPECT_EQ(windowScan({"-platform", "offscreen", "--bogus"}).option, "--bogus");
  // Names must match whole, so a known name with a letter added is unknown, and at most two
  // leading dashes are accepted.
  EXPECT_EQ(windowScan({"-platformx"}).option, "-platformx");
  EXPECT_EQ(windowScan({"---platform", "offscreen"}).option, "---platform");
  // The driver takes none of Qt's options.
  EXPECT_EQ(driverScan({"-platform", "offscreen"}).option, "-platform");
}

TEST(StandardOptions, OperandsLeaveOutOptionsButKeepAllAfterDoubleDash) {
  EXPECT_EQ(commandOperands({"a.ftr", "1"}, qtOption), (Args{"a.ftr", "1"}));
  // The ":0" goes with -display, but -reverse takes no value, so the "1" after it stays an
  // operand.
  EXPECT_EQ(commandOperands({"-display", ":0", "a.ftr", "-reverse", "1"}, qtOption),
            (Args{"a.ftr", "1"}));
  // Only the first "--" is dropped; the second comes after the end of the options and is kept like
  // any operand.
  EXPECT_EQ(commandOperands({"-", "--", "-x.ftr", "--", "2"}, qtOption),
            (Args{"-", "-x.ftr", "--", "2"}));
  // An option at the very end whose value is absent yields no operand.
  EXPECT_EQ(commandOperands({"-name"}, qtOption), Args{});
}

// Status 0 goes with text on the output stream and 2 with text on the error stream. With -1
// nothing is printed, which tells the caller to carry on.
TEST(StandardOptions, PrintToTheRightStreamWithTheRightStatus) {
  auto run = [](const Args& args, std::string& out, std::string& err) {
    std::ostringstream o, e;
    const int status = runStandardOptions("prog", "Usage: prog\n", args, noOtherOptions, o, e);
    out = o.str();
    err = e.str();
    return status;
  };
  std::string out, err;
  EXPECT_EQ(run({"--help"}, out, err), 0);
  EXPECT_EQ(out, "Usage: prog\n");
  EXPECT_EQ(err, "");

  EXPECT_EQ(run({"--version"}, out, err), 0);
  EXPECT_EQ(out.substr(0, out.find('\n')), std::string("prog (Pugnet Calculator) ") + kVersion);
  EXPECT_NE(out.find(kCopyright), std::string::npos);
  EXPECT_EQ(err, "");

  EXPECT_EQ(run({"file", "--bogus"}, out, err), 2);
  EXPECT_EQ(out, "");
  EXPECT_EQ(err,
            "prog: unrecognized option '--bogus'\n"
            "Try 'prog --help' for more information.\n");

  EXPECT_EQ(run({"file"}, out, err), -1);
  EXPECT_EQ(out + err, "");
}
