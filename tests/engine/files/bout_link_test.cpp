// Bout links: base64url, the fragment a link carries and the plan inside it, with the refusals
// each step gives and the link's size for a real bout.
#include "engine/files/bout_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "base/numbers.h"
#include "engine/bout/applied_round.h"
#include "engine/bout/bout_summary.h"
#include "engine/bout/display.h"
#include "engine/bout/round.h"
#include "tests/engine/bout/bout_fixtures.h"

namespace {

const std::string kAddress = "https://pugnet.example/calc/";

// A bout as the main window plays it: two fighters close to the start-up ones, the players
// changing tactics between rounds, Apply pressed `count` times, each round computed from the
// endurance the one before left.
BoutPlan playedPlan(int count, Rules rules = Rules::Standard) {
  BoutPlan plan;
  plan.rules = rules;
  plan.sides[0].strength = "15";
  plan.sides[1].speed = "13";
  RoundInput in;
  in.rules = rules;
  in.fighterA = in.fighterB = defaultFighter();
  in.fighterA.strength = 15;
  in.fighterB.speed = 13;
  BoutBefore bout;
  HeldDamage heldA, heldB;
  for (int n = 1; n <= count; ++n) {
    const int aggA = 5 + n % 4, defA = 8 - n % 2, powB = 5 + n % 3;
    in.tacticsA = tactics(aggA, 6, defA);
    in.tacticsB = tactics(6, powB, 8);
    plan.sides[0].aggression = std::to_string(aggA);
    plan.sides[0].defense = std::to_string(defA);
    plan.sides[1].power = std::to_string(powB);
    bout.number = n;
    bout.enduranceA = in.endurancePctA;
    bout.enduranceB = in.endurancePctB;
    bout.heldDamageA = heldA.value;
    bout.heldDamageB = heldB.value;
    const RoundResult result = computeRound(in);
    const Decision decision = decideRound(result, rules);
    AppliedRound r =
        applyRound(roundShown(buildRoundTexts(in, result, decision), decision), bout, rules);
    bout.totals = r.totals;
    heldA = heldDamageAfter(r.damageAfterA);
    heldB = heldDamageAfter(r.damageAfterB);
    if (r.enduranceAfterA > 0 && r.enduranceAfterB > 0) {
      plan.sides[0].endurance = general(r.enduranceAfterA);
      plan.sides[1].endurance = general(r.enduranceAfterB);
      plan.sides[0].enduranceHint = r.enduranceHintAfterA;
      plan.sides[1].enduranceHint = r.enduranceHintAfterB;
      in.endurancePctA = parseDouble(plan.sides[0].endurance);
      in.endurancePctB = parseDouble(plan.sides[1].endurance);
    }
    plan.rounds.push_back(std::move(r));
  }
  plan.sides[0].damage = heldA.text, plan.sides[0].damageHint = heldA.hint;
  plan.sides[1].damage = heldB.text, plan.sides[1].damageHint = heldB.hint;
  return plan;
}

// Plans compare by their text: doubles are written in their shortest exact form.
std::string textOf(const BoutPlan& plan) { return encodeBoutPlan(plan); }

std::string linkTo(const BoutPlan& plan) {
  return boutLink(kAddress, pug::deflateRaw(encodeBoutPlan(plan)));
}

const Inflater kZlib = [](std::string_view data, std::size_t limit, std::string& out) {
  return pug::inflateRaw(data, limit, out);
};

std::string refusal(const std::string& reason) {
  return "Cannot open the bout link: " + reason + ".";
}

TEST(Base64Url, KnownTexts) {
  const std::pair<std::string, std::string> cases[] = {
      // RFC 4648 section 10, padding dropped.
      {"", ""},
      {"f", "Zg"},
      {"fo", "Zm8"},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg"},
      {"fooba", "Zm9vYmE"},
      {"foobar", "Zm9vYmFy"},
      // The two characters of the URL alphabet: "+/8=" in the standard one.
      {"\xfb\xff", "-_8"},
      {"\xfb\xef\xbe", "----"},
      {"\xff\xff\xff", "____"},
      {std::string(3, '\0'), "AAAA"},
      {std::string(1, '\0'), "AA"},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(base64UrlEncode(bytes), text);
    std::string back = "old";
    EXPECT_TRUE(base64UrlDecode(text, back)) << text;
    EXPECT_EQ(back, bytes) << text;
  }
}

TEST(Base64Url, EveryByteValueAtEveryLengthRoundTrips) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(255 - i);
  // The last n bytes: every length, every value at every place in a group of three.
  for (std::size_t n = 0; n <= all.size(); ++n) {
    const std::string bytes = all.substr(all.size() - n);
    const std::string text = base64UrlEncode(bytes);
    ASSERT_EQ(text.size(), (bytes.size() * 4 + 2) / 3) << n;
    std::string back;
    ASSERT_TRUE(base64UrlDecode(text, back)) << n;
    ASSERT_EQ(back, bytes) << n;
  }
}

// One text per byte string: of every text of two and three characters, exactly those an
// encoder writes are read, the rest refused for the bits their last character leaves over.
TEST(Base64Url, ReadsOnlyWhatAnEncoderWrites) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  int acceptedTwo = 0, acceptedThree = 0;
  for (char x : alphabet) {
    for (char y : alphabet) {
      const std::string two{x, y};
      std::string bytes;
      if (base64UrlDecode(two, bytes)) {
        ++acceptedTwo;
        EXPECT_EQ(base64UrlEncode(bytes), two);
      }
      for (char z : alphabet) {
        const std::string three{x, y, z};
        if (base64UrlDecode(three, bytes)) {
          ++acceptedThree;
          EXPECT_EQ(base64UrlEncode(bytes), three);
        }
      }
    }
  }
  // As many texts as byte strings of one and of two bytes.
  EXPECT_EQ(acceptedTwo, 256);
  EXPECT_EQ(acceptedThree, 256 * 256);
  std::string bytes;
  EXPECT_TRUE(base64UrlDecode("AA", bytes));
  EXPECT_EQ(bytes, std::string(1, '\0'));
  EXPECT_FALSE(base64UrlDecode("AB", bytes));
  EXPECT_TRUE(base64UrlDecode("AAE", bytes));
  EXPECT_EQ(bytes, std::string("\0\x01", 2));
  EXPECT_FALSE(base64UrlDecode("AAB", bytes));
}

TEST(Base64Url, RefusesWhatIsNoEncoding) {
  const std::string refused[] = {
      // A lone last character carries no whole byte.
      "A", "AAAAA", "Zm9vYmFyA",
      // Characters of other alphabets, padding, spaces, bytes beyond ASCII.
      "Zm+v", "Zm/v", "Zg==", "Zm8=", "Zm9v Yg", " Zm9v", "Zm9v\n", std::string("Zm\0v", 4),
      "Zm\x80v", "Zm\xffv", "Zm.v"};
  for (const std::string& text : refused) {
    std::string bytes = "kept";
    EXPECT_FALSE(base64UrlDecode(text, bytes)) << text;
    EXPECT_EQ(bytes, "kept") << text;
  }
}

TEST(BoutLink, PayloadFoundInEachFormALinkTakes) {
  const std::string deflated = "\x01\x02\xfb\xff plan";
  const std::string link = boutLink(kAddress, deflated);
  const std::string fragment = link.substr(link.find('#'));
  EXPECT_EQ(link, kAddress + "#bout=1." + base64UrlEncode(deflated));
  const std::string forms[] = {
      link,
      fragment,
      fragment.substr(1),
      "  " + link + "\r\n",
      "\t\n" + fragment + " \n",
      "http://localhost:8000/?x=1#bout=1." + base64UrlEncode(deflated),
  };
  for (const std::string& form : forms) {
    std::string got;
    EXPECT_EQ(boutLinkPayload(form, got).message, "") << form;
    EXPECT_EQ(got, deflated) << form;
  }
  // Whatever fragment the address had gives way to the bout's.
  EXPECT_EQ(boutLink(kAddress + "#bout=1.AAAA#x", deflated), link);
  EXPECT_EQ(boutLink(kAddress + "#", ""), kAddress + "#bout=1.");
}

TEST(BoutLink, PayloadRefusals) {
  const std::string none = refusal("it holds no bout (a bout link has #bout= in it)");
  const std::string noVersion = refusal("it is damaged (no version)");
  const std::string damaged = refusal("it is damaged");
  const std::string tooLong =
      refusal("it holds 65537 characters, far more than a bout (at most 65536)");
  const std::pair<std::string, std::string> cases[] = {
      {"", none},
      {" \r\n", none},
      {kAddress, none},
      {kAddress + "#", none},
      {kAddress + "#plan=1.Zm9v", none},
      {"https://x/?bout=1.Zm9v", none},
      {"#Bout=1.Zm9v", none},
      {"#bout=Zm9v", noVersion},
      {"#bout=.Zm9v", noVersion},
      {"#bout=01.Zm9v", noVersion},
      {"#bout=0.Zm9v", noVersion},
      {"#bout=x.Zm9v", noVersion},
      {"#bout=1x.Zm9v", noVersion},
      {"#bout=+1.Zm9v", noVersion},
      {"#bout=-1.Zm9v", noVersion},
      {"#bout=-0.Zm9v", noVersion},
      {"#bout=-99999999999.Zm9v", noVersion},
      {"#bout=1", noVersion},
      {"#bout=2.Zm9v", refusal("it was made by a newer version of the calculator (link version 2; "
                               "this one reads up to 1)")},
      {"#bout=99999999999999999999.Zm9v",
       refusal("it was made by a newer version of the calculator (link version "
               "99999999999999999999; this one reads up to 1)")},
      {"#bout=1.", refusal("it is cut short")},
      {"#bout=1.Zm9vY", damaged},
      {"#bout=1.Zm9v+g", damaged},
      {"#bout=1.Zm9v Yg", damaged},
      {"#bout=1.Zg==", damaged},
      {"#bout=1.AB", damaged},
      // The whole fragment after "bout=" counts, the version with it.
      {"#bout=1." + std::string(kMaxBoutLinkLength - 1, 'A'), tooLong},
      {"#bout=99." + std::string(kMaxBoutLinkLength, 'A'),
       refusal("it holds 65539 characters, far more than a bout (at most 65536)")},
  };
  for (const auto& [link, message] : cases) {
    std::string deflated = "kept";
    EXPECT_EQ(boutLinkPayload(link, deflated).message, message) << link.substr(0, 60);
    EXPECT_EQ(deflated, "kept") << link.substr(0, 60);
  }
  // The longest fragment read.
  std::string deflated;
  EXPECT_EQ(
      boutLinkPayload("#bout=1." + std::string(kMaxBoutLinkLength - 2, 'A'), deflated).message, "");
  EXPECT_EQ(deflated, std::string((kMaxBoutLinkLength - 2) * 3 / 4, '\0'));
}

TEST(BoutLink, PlanRoundTripsThroughALink) {
  for (Rules rules : {Rules::Standard, Rules::Amateur, Rules::EKO}) {
    BoutPlan want = playedPlan(4, rules);
    want.weightAdvantage = true;
    want.sides[1].cheat = true;
    want.sides[0].style = 5, want.sides[1].target = 2, want.sides[0].cut = -1;
    BoutPlan plan;
    ASSERT_EQ(decodeBoutPlan(encodeBoutPlan(want), plan).message, "") << "a plan the window has";
    const std::string link = linkTo(want);
    BoutPlan got;
    ASSERT_EQ(decodeBoutLink(link, kZlib, got).message, "");
    EXPECT_EQ(textOf(got), textOf(want));
    EXPECT_EQ(got.rounds.size(), 4u);
    // The fragment alone, as a user may paste it.
    BoutPlan fromFragment;
    ASSERT_EQ(decodeBoutLink(" " + link.substr(link.find('#')) + "\n", kZlib, fromFragment).message,
              "");
    EXPECT_EQ(textOf(fromFragment), textOf(want));
  }
}

TEST(BoutLink, RefusalsNameTheReasonAndLeaveThePlanUntouched) {
  const std::string deflated = pug::deflateRaw(encodeBoutPlan(playedPlan(3)));
  const std::string payload = base64UrlEncode(deflated);
  std::string newer = encodeBoutPlan(playedPlan(1));
  newer.replace(newer.find("\"version\": 1"), 12, "\"version\": 7");
  const std::pair<std::string, std::string> cases[] = {
      {boutLink(kAddress, ""), refusal("it is cut short")},
      {kAddress + "#bout=1." + payload.substr(0, payload.size() / 8 * 4),
       refusal("it is cut short")},
      {kAddress + "#bout=1." + payload.substr(0, payload.size() / 4 * 4 - 4),
       refusal("it is cut short")},
      {kAddress + "#bout=1." + payload.substr(0, 12), refusal("it is cut short")},
      // Block type 3 does not exist; a stored block whose length and its complement disagree.
      {boutLink(kAddress, "\x07" + deflated), refusal("it is damaged")},
      {boutLink(kAddress, std::string("\x01\x05\x00\x00\x00hello", 10)), refusal("it is damaged")},
      {boutLink(kAddress, deflated + "x"), refusal("it is damaged")},
      {boutLink(kAddress, deflated + std::string(1, '\0')), refusal("it is damaged")},
      {boutLink(kAddress, pug::deflateRaw(std::string(kMaxBoutPlanSize + 1, ' '))),
       refusal("it unpacks to more than a bout plan (at most 1048576 bytes)")},
      // Up to the limit it is unpacked and read as a plan.
      {boutLink(kAddress, pug::deflateRaw(std::string(kMaxBoutPlanSize, ' '))),
       refusal("the file is empty")},
      {boutLink(kAddress, pug::deflateRaw("Round 1: Fighter A wins round 10-9")),
       refusal("it is not JSON text (error at byte 1)")},
      {boutLink(kAddress, pug::deflateRaw("{\"format\": \"pugnet-fighter\"}")),
       refusal("it is not a bout plan")},
      {boutLink(kAddress, pug::deflateRaw(newer)),
       refusal("it was written by a newer version of the calculator (bout plan version 7; this "
               "one reads versions up to 1)")},
      {boutLink(kAddress, pug::deflateRaw(encodeBoutPlan(playedPlan(2)).substr(0, 300))),
       refusal("the file ends before the bout plan does")},
      {kAddress + "#bout=2." + payload,
       refusal("it was made by a newer version of the calculator (link version 2; this one reads "
               "up to 1)")},
  };
  const BoutPlan before = playedPlan(2, Rules::Amateur);
  for (const auto& [link, message] : cases) {
    BoutPlan out = before;
    EXPECT_EQ(decodeBoutLink(link, kZlib, out).message, message) << link.substr(0, 80);
    EXPECT_EQ(textOf(out), textOf(before)) << link.substr(0, 80);
  }
}

// The figure the feature promises: a link to a whole bout fits where links are kept short
// (chat messages, forum posts, older browsers' 2,000 characters).
TEST(BoutLink, TwelveRoundBoutFitsInTwoThousandCharacters) {
  for (Rules rules : {Rules::Standard, Rules::Professional}) {
    const BoutPlan twelve = playedPlan(12, rules);
    const BoutPlan twentyFive = playedPlan(25, rules);
    for (const BoutPlan* plan : {&twelve, &twentyFive}) {
      BoutPlan check;
      ASSERT_EQ(decodeBoutPlan(encodeBoutPlan(*plan), check).message, "");
      ASSERT_TRUE(std::none_of(plan->rounds.begin(), plan->rounds.end(), endsBout))
          << "the bout went the distance";
    }
    const std::string link = linkTo(twelve);
    EXPECT_LT(link.size(), 2000u);
    BoutPlan back;
    ASSERT_EQ(decodeBoutLink(link, kZlib, back).message, "");
    EXPECT_EQ(textOf(back), textOf(twelve));
    std::cout << "bout link to " << kAddress << ", "
              << (rules == Rules::Professional ? "Professional" : "Standard")
              << " rules: 12 rounds " << link.size() << " characters (plan "
              << encodeBoutPlan(twelve).size() << " bytes), 25 rounds " << linkTo(twentyFive).size()
              << " characters (plan " << encodeBoutPlan(twentyFive).size() << " bytes)\n";
  }
}

TEST(RawDeflate, EdgesTheLinkReliesOn) {
  std::string out = "old";
  // Nothing at all is no deflate stream; the stream of nothing is.
  EXPECT_EQ(pug::inflateRaw("", 100, out), pug::Inflated::Truncated);
  EXPECT_EQ(out, "");
  out = "old";
  EXPECT_EQ(pug::inflateRaw(pug::deflateRaw(""), 0, out), pug::Inflated::Ok);
  EXPECT_EQ(out, "");
  // Exactly the limit comes out, also at the inflater's chunk boundaries; one byte more is
  // refused and leaves nothing.
  for (std::size_t size :
       {std::size_t{1}, std::size_t{16384}, std::size_t{32768}, std::size_t{40000}}) {
    std::string data;
    for (std::size_t i = 0; i < size; ++i) data += static_cast<char>(i * 7919 % 251);
    const std::string deflated = pug::deflateRaw(data);
    EXPECT_EQ(pug::inflateRaw(deflated, size, out), pug::Inflated::Ok) << size;
    EXPECT_EQ(out, data) << size;
    EXPECT_EQ(pug::inflateRaw(deflated, size - 1, out), pug::Inflated::TooLarge) << size;
    EXPECT_EQ(out, "") << size;
    // Every cut of the stream is cut short, never damaged or whole.
    for (std::size_t cut : {std::size_t{0}, deflated.size() / 2, deflated.size() - 1}) {
      EXPECT_EQ(pug::inflateRaw(deflated.substr(0, cut), size, out), pug::Inflated::Truncated)
          << size << " cut at " << cut;
      EXPECT_EQ(out, "");
    }
  }
}

}  // namespace
