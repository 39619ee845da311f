// File > Share Bout… and Open Bout Link…: the desktop asks once for the page's address, a link
// brings back every window as it stood without touching Recent Files, and a refused link
// changes nothing.
#include <sstream>

#include "app/bout/bout_window.h"
#include "app/main/bout_fixture.h"
#include "app/main/main_commands.h"
#include "app/program_fixture.h"
#include "cli/driver.h"
#include "engine/files/bout_link.h"
#include "engine/files/bout_plan_file.h"
#include "engine/files/settings_file.h"

namespace {

using Kind = ui::HeadlessPlatform::AnswerKind;

const std::string kAddress = "https://pugnet.example/calc/";
const std::string kCopied = "The link to this bout is on the clipboard.";

class BoutLinks : public BoutTest {
 protected:
  std::vector<std::string> recentCaptions() {
    std::vector<std::string> captions;
    for (int i = 1; ui::MenuItem* item = m->findMenuItem("Recent" + std::to_string(i)); ++i)
      captions.push_back(item->caption());
    return captions;
  }
  std::size_t inputBoxes() {
    std::size_t n = 0;
    for (const auto& d : platform->dialogs()) n += d.kind == "input";
    return n;
  }
  // Share Bout… with an answer for the address box, if it asks.
  void share(const std::string& address = "") {
    if (!address.empty()) answer(Kind::Input, address);
    menu(m->actions.shareBout);
  }
  void openLink(const std::string& link) {
    answer(Kind::Input, link);
    menu(m->actions.openBoutLink);
  }
};

TEST_F(BoutLinks, ShareAsksOnceForTheAddressAndKeepsIt) {
  amateurBout();
  // A fragment and spaces around the address are dropped.
  share("  " + kAddress + "#old ");
  EXPECT_EQ(messages(), std::vector<std::string>{kCopied});
  ASSERT_EQ(inputBoxes(), 1u);
  EXPECT_EQ(platform->dialogs().back().options.title, "Share Bout");
  const std::string link = platform->clipboard;
  EXPECT_EQ(link.rfind(kAddress + "#bout=1.", 0), 0u) << link;
  EXPECT_EQ(readBytes(path(kShareAddressFileName)), kAddress + "\r\n");

  // The next share, and one after a restart, take the kept address without asking.
  platform->clipboard.clear();
  share();
  EXPECT_EQ(messages(), std::vector<std::string>{kCopied});
  EXPECT_EQ(inputBoxes(), 1u);
  EXPECT_EQ(platform->clipboard, link);
  start({});
  share();
  EXPECT_EQ(messages(), std::vector<std::string>{kCopied});
  EXPECT_EQ(inputBoxes(), 0u);
  EXPECT_EQ(platform->clipboard.rfind(kAddress + "#bout=1.", 0), 0u);
}

// Nothing is shared or kept without a web address; a kept file that holds none is asked again.
TEST_F(BoutLinks, ShareWithoutAnAddressSharesNothing) {
  const struct {
    const char* answer;
    std::vector<std::string> messages;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"ftp://pugnet.example/calc/",
       {"\"ftp://pugnet.example/calc/\" is no web address: the page's address begins with "
        "https://."}},
      {"pugnet.example",
       {"\"pugnet.example\" is no web address: the page's address begins with https://."}},
      {"https://", {"\"https://\" is no web address: the page's address begins with https://."}},
      {"https://pug net.example/",
       {"\"https://pug net.example/\" is no web address: the page's address begins with "
        "https://."}},
  };
  for (const auto& c : cases) {
    writeBytes(path(kShareAddressFileName), "not an address\r\n");
    start({});
    answer(Kind::Input, c.answer);
    menu(m->actions.shareBout);
    EXPECT_EQ(messages(), c.messages) << c.answer;
    EXPECT_EQ(inputBoxes(), 1u) << c.answer;
    EXPECT_EQ(platform->clipboard, "") << c.answer;
    EXPECT_EQ(readBytes(path(kShareAddressFileName)), "not an address\r\n") << c.answer;
  }
}

// A bout the window could not bring back is not shared, and nothing is asked first.
TEST_F(BoutLinks, ShareRefusesFieldsTheRoundCannotUse) {
  const struct {
    ui::Edit SideControls::*field;
    const char *text, *message;
  } cases[] = {
      {&SideControls::chin, "", "Fighter B's CHN is empty: the bout cannot be shared."},
      {&SideControls::endurance, "0",
       "The bout cannot be shared: fighterB.endurance \"0\" must be a number above 0."},
  };
  for (const auto& c : cases) {
    start({});
    type(m->sideB.*c.field, c.text);
    (void)messages();
    share(kAddress);
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(inputBoxes(), 0u);
    EXPECT_EQ(platform->clipboard, "");
    EXPECT_FALSE(std::filesystem::exists(path(kShareAddressFileName)));
  }
}

TEST_F(BoutLinks, OpenBringsBackEveryWindowAndLeavesRecentFiles) {
  // A plan in Recent Files, to see that the link adds nothing there.
  answer(Kind::Save, path("old.pugbout"));
  menu(m->actions.saveBout);
  amateurBout();
  menu(m->actions.advisor);
  const Dumps before = dumps();
  const std::string applied = rounds();
  share(kAddress);
  EXPECT_EQ(messages(), std::vector<std::string>{kCopied});
  const std::string link = platform->clipboard;

  disturb();
  ASSERT_NE(difference(dumps(), before), "");
  const std::vector<std::string> recent = recentCaptions();
  const std::string recentFile = readBytes(path(kRecentFilesName));
  ASSERT_EQ(recent, std::vector<std::string>{"&1 old.pugbout (Bout Plan)"});
  openLink(link);
  EXPECT_EQ(difference(dumps(), before), "");
  EXPECT_EQ(rounds(), applied);
  EXPECT_EQ(prog->ledger().rounds().size(), 3u);
  EXPECT_EQ(prog->boutWindow().rounds.rows().size(), 3u);
  EXPECT_EQ(platform->dialogs().back().options.title, "Open Bout Link");
  EXPECT_EQ(recentCaptions(), recent);
  EXPECT_EQ(readBytes(path(kRecentFilesName)), recentFile);

  // The fragment alone, pasted with spaces around it, opens the same bout in a new program.
  start({});
  openLink(" " + link.substr(link.find('#')) + "\n");
  EXPECT_EQ(rounds(), applied);
  EXPECT_EQ(m->sideA.strength.text(), "21");
  EXPECT_TRUE(m->sideB.cheat.checked());
}

TEST_F(BoutLinks, RefusedLinksChangeNothing) {
  amateurBout();
  share(kAddress);
  (void)messages();
  const std::string link = platform->clipboard;
  const std::string payload = link.substr(link.find('.', link.find('#')) + 1);
  disturb();
  const Dumps before = dumps();
  const std::string applied = rounds();

  const std::string refused = "Cannot open the bout link: ";
  const std::pair<std::string, std::string> cases[] = {
      {kAddress, refused + "it holds no bout (a bout link has #bout= in it)."},
      {kAddress + "#bout=1." + payload.substr(0, payload.size() / 8 * 4),
       refused + "it is cut short."},
      {kAddress + "#bout=1." + payload + "!", refused + "it is damaged."},
      {kAddress + "#bout=2." + payload,
       refused +
           "it was made by a newer version of the calculator (link version 2; this one reads up "
           "to 1)."},
      {boutLink(kAddress, pug::deflateRaw("{\"name\": \"Kid\"}")),
       refused + "it is not a bout plan."},
  };
  for (const auto& [text, message] : cases) {
    openLink(text);
    EXPECT_EQ(messages(), std::vector<std::string>{message}) << text;
    EXPECT_EQ(difference(dumps(), before), "") << text;
    EXPECT_EQ(rounds(), applied) << text;
  }
  // A cancelled or blank answer opens nothing and says nothing.
  menu(m->actions.openBoutLink);
  openLink(" \r\n");
  EXPECT_EQ(difference(dumps(), before), "");
  EXPECT_EQ(recentCaptions(), std::vector<std::string>{});
}

}  // namespace
