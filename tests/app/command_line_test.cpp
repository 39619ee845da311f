#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using cmdline::Scan;
using Args = std::vector<std::string>;

namespace {

Scan Driver(const Args& args) { return cmdline::ScanOptions(args, cmdline::NoOtherOptions); }
Scan Window(const Args& args) { return cmdline::ScanOptions(args, cmdline::QtOption); }

}  // namespace

TEST(StandardOptions, HelpVersionAndTheFirstOneDecides) {
  EXPECT_EQ(Driver({}).kind, Scan::Run);
  EXPECT_EQ(Driver({"script.pug"}).kind, Scan::Run);
  EXPECT_EQ(Driver({"-h"}).kind, Scan::Help);
  EXPECT_EQ(Driver({"script.pug", "--help"}).kind, Scan::Help);
  EXPECT_EQ(Driver({"--version"}).kind, Scan::Version);
  EXPECT_EQ(Driver({"--version", "--bogus"}).kind, Scan::Version);
  const Scan unknown = Driver({"--bogus", "--help"});
  EXPECT_EQ(unknown.kind, Scan::Unknown);
  EXPECT_EQ(unknown.option, "--bogus");
  // Abbreviations and joined values are not the standard options.
  EXPECT_EQ(Driver({"--vers"}).option, "--vers");
  EXPECT_EQ(Driver({"--help=all"}).option, "--help=all");
  EXPECT_EQ(Driver({"-hx"}).option, "-hx");
}

TEST(StandardOptions, DashAloneIsAnOperandAndDoubleDashEndsTheOptions) {
  EXPECT_EQ(Driver({"-"}).kind, Scan::Run);
  EXPECT_EQ(Driver({"-", "--", "--help", "-x"}).kind, Scan::Run);
  EXPECT_EQ(Driver({"--", "--version"}).kind, Scan::Run);
  EXPECT_EQ(Driver({"-x", "--"}).option, "-x");
}

TEST(StandardOptions, QtOptionsAreTakenWithTheirValues) {
  EXPECT_EQ(Window({"-platform", "offscreen", "fighter.ftr"}).kind, Scan::Run);
  EXPECT_EQ(Window({"--platform", "offscreen"}).kind, Scan::Run);
  EXPECT_EQ(Window({"-style=fusion", "-reverse", "--stylesheet", "a.qss"}).kind, Scan::Run);
  // A value is never read as an option, as Qt reads it too.
  EXPECT_EQ(Window({"-platform", "--version"}).kind, Scan::Run);
  EXPECT_EQ(Window({"-platform", "offscreen", "--bogus"}).option, "--bogus");
  EXPECT_EQ(Window({"-platformx"}).option, "-platformx");
  EXPECT_EQ(Window({"---platform", "offscreen"}).option, "---platform");
  // The driver takes none of Qt's options.
  EXPECT_EQ(Driver({"-platform", "offscreen"}).option, "-platform");
}

TEST(StandardOptions, OperandsLeaveOutOptionsButKeepAllAfterDoubleDash) {
  EXPECT_EQ(cmdline::Operands({"a.ftr", "1"}, cmdline::QtOption), (Args{"a.ftr", "1"}));
  EXPECT_EQ(cmdline::Operands({"-display", ":0", "a.ftr", "-reverse", "1"}, cmdline::QtOption),
            (Args{"a.ftr", "1"}));
  EXPECT_EQ(cmdline::Operands({"-", "--", "-x.ftr", "--", "2"}, cmdline::QtOption),
            (Args{"-", "-x.ftr", "--", "2"}));
  EXPECT_EQ(cmdline::Operands({"-name"}, cmdline::QtOption), Args{});
}

TEST(StandardOptions, PrintToTheRightStreamWithTheRightStatus) {
  auto run = [](const Args& args, std::string& out, std::string& err) {
    std::ostringstream o, e;
    const int status =
        cmdline::RunStandardOptions("prog", "Usage: prog\n", args, cmdline::NoOtherOptions, o, e);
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
