// start-up as a user meets it: pugcalc started again and again in one folder that holds the
// files a driver script cannot make (pictures, an old fighter file).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/test_folder.h"
#include "support/test_pictures.h"

namespace {

using nlohmann::json;

// Each test puts its files in a folder of its own and then calls run() one or more times. Each
// call is a separate process started in that folder, so what one start leaves for the next travels
// only through files such as settings.dat or a .ftr. run() hands back the driver's output as JSON
// in the order of the script's printing commands, and Picture and Texts cut a dump or a message
// list down to the part compared.
const std::string kPugcalc = PUGCALC;  // built before this test (a build dependency)

// Single-quotes for the shell. A quote inside closes the string, adds an escaped quote and opens
// it again, so it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class PugcalcStart : public ::testing::Test {
 protected:
  TestFolder dir;

  // Runs a script in the folder with the given command line; one JSON value per output line.
  std::vector<json> run(const std::string& script, const std::vector<std::string>& args = {}) {
    writeBytes(dir / ".script.pug", script);
    std::string cmd = "cd " + quote(dir.path()) + " && " + quote(kPugcalc) + " .script.pug --";
    for (const std::string& a : args) cmd += " " + quote(a);
    // Error output goes to the same file, so a failed start shows its text in the assertion, and a
    // stray line that is not JSON makes json::parse throw.
    cmd += " > .out.txt 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << readBytes(dir / ".out.txt");
    std::vector<json> lines;
    std::istringstream out(readBytes(dir / ".out.txt"));
    for (std::string line; std::getline(out, line);) lines.push_back(json::parse(line));
    // Both helper files go, so the next run finds just what the test and the program left.
    std::filesystem::remove(dir / ".script.pug");
    std::filesystem::remove(dir / ".out.txt");
    return lines;
  }
  static json Picture(const json& dump) { return dump["controls"]["Image1"]["picture"]; }
  static std::vector<std::string> Texts(const json& messages) {
    std::vector<std::string> out;
    for (const json& m : messages["messages"]) out.push_back(m["text"]);
    return out;
  }
};

const json kBuiltIn = {{"width", 618}, {"height", 446}};

TEST_F(PugcalcStart, DefaultPictureIsShownAtTheNextStartUntilRemoved) {
  // The answer is given before the menu command that opens the dialog. Answers and menu commands
  // print nothing, hence three values for five commands plus messages.
  writeBytes(dir / "ring.jpg", twoColourJpeg(40, 30));
  auto out =
      run("dump frmmain\nanswer picture ring.jpg\nmenu Load3\nmenu SetAsDefault1\n"
          "dump frmmain\nmessages\n");
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(Picture(out[0]), kBuiltIn);
  EXPECT_EQ(Picture(out[1]), (json{{"width", 40}, {"height", 30}}));
  EXPECT_TRUE(Texts(out[2]).empty());
  EXPECT_EQ(readBytes(dir / "settings.dat"), "ring.jpg\r\n");

  out = run("dump frmmain\nmenu RemoveAsDefault1\ndump frmmain\nmessages\n");
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(Picture(out[0]), (json{{"width", 40}, {"height", 30}}));
  // Removing the default leaves the shown picture alone; it only empties the line in settings.dat,
  // which the next start reads.
  EXPECT_EQ(Picture(out[1]), (json{{"width", 40}, {"height", 30}}));
  EXPECT_EQ(readBytes(dir / "settings.dat"), "\r\n");

  out = run("dump frmmain\nmessages\n");
  EXPECT_EQ(Picture(out[0]), kBuiltIn);
  EXPECT_TRUE(Texts(out[1]).empty());
}

TEST_F(PugcalcStart, MissingDefaultIsReportedOnceAndStartUpGoesOn) {
  writeBytes(dir / "settings.dat", "gone.jpg\r\n");
  auto out = run("messages\ndump frmmain\nmessages\n");
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(Texts(out[0]),
            std::vector<std::string>{"Cannot open file \"gone.jpg\". No such file or directory"});
  EXPECT_EQ(Picture(out[1]), kBuiltIn);
  EXPECT_EQ(out[1]["controls"]["cmbbuild1"]["text"], "very heavy");
  // The first messages command took the report, so the second finds none.
  EXPECT_TRUE(Texts(out[2]).empty());
}

TEST_F(PugcalcStart, CommandLineLoadsIntoTheChosenSide) {
  // The answer "champ" is saved as champ.ftr. Strength 21 differs from the default 14, which tells
  // the loaded side from the untouched one.
  run("type frmmain.txtstr1 21\nchoose frmmain.cmbcut1 2\nanswer save champ\nmenu Save1\n");
  auto a = run("dump frmmain\nmessages\n", {"champ.ftr", "1"});
  EXPECT_EQ(a[0]["controls"]["txtstr1"]["text"], "21");
  EXPECT_EQ(a[0]["controls"]["cmbcut1"]["text"], "high");
  EXPECT_EQ(a[0]["controls"]["txtstr2"]["text"], "14");
  EXPECT_TRUE(Texts(a[1]).empty());

  // Without a side argument the fighter goes to side 2.
  auto b = run("dump frmmain\n", {"champ.ftr"});
  EXPECT_EQ(b[0]["controls"]["txtstr1"]["text"], "14");
  EXPECT_EQ(b[0]["controls"]["txtstr2"]["text"], "21");
  EXPECT_EQ(b[0]["controls"]["cmbcut2"]["text"], "high");
  // The results follow the loaded fighter: the same as side A's above, mirrored.
  EXPECT_EQ(b[0]["controls"]["txttotal2"], a[0]["controls"]["txttotal1"]);
}

TEST_F(PugcalcStart, OldFileOnTheCommandLineIsAReadFailureAndStaysOld) {
  std::string old(48, '\0');
  // One non-zero byte, at offset 40, comes back as 15 in txtcon1 once the file is read through the
  // menu.
  old[40] = 15;
  writeBytes(dir / "old.ftr", old);
  auto out = run("messages\n", {"old.ftr", "1"});
  EXPECT_EQ(Texts(out[0]), std::vector<std::string>{"Read beyond end of file"});
  EXPECT_EQ(readBytes(dir / "old.ftr"), old);

  // A bad side is the sole message: the read failure does not appear beside it.
  out = run("messages\n", {"old.ftr", "x"});
  EXPECT_EQ(Texts(out[0]), std::vector<std::string>{"'x' is not a valid integer value"});

  // Through the menu the same file is read with the notice and upgraded.
  out = run("answer open old.ftr\nmenu Load1\nmessages\ndump frmmain\n");
  EXPECT_EQ(Texts(out[0]),
            std::vector<std::string>{"This is an old save file. Reading and updating file."});
  EXPECT_EQ(out[1]["controls"]["txtcon1"]["text"], "15");
  EXPECT_EQ(readBytes(dir / "old.ftr").size(), 72u);
}

}  // namespace
