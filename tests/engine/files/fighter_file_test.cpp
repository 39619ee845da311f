/*
 * Checks the fighter record as bytes: a fighter is encoded, looked at through fixed offsets and
 * decoded again, so a moved field shows even when encoder and decoder agree with each other.
 * Records in the older, shorter form are built by hand with putDouble and must decode to the same
 * kind of Fighter, which is then encoded in the current form. The last tests cover the texts and
 * list positions made from a fighter for display.
 */
#include "engine/files/fighter_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "base/errors.h"
#include "tests/engine/bout/bout_fixtures.h"

namespace {

// Stores the bit pattern low byte first by shifting, so the result does not depend on the byte
// order of the machine. The vector must already reach at + 8, since indexing does not grow it.
void putDouble(std::vector<unsigned char>& b, std::size_t at, double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, 8);
  for (int i = 0; i < 8; ++i) b[at + i] = static_cast<unsigned char>(bits >> (8 * i));
}

double doubleAt(const unsigned char* p) {
  std::uint64_t bits = 0;
  // Starts at the highest byte because each step shifts the earlier ones up: p[7] ends in the top
  // eight bits and p[0] in the lowest, the reverse of putDouble.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

TEST(FighterFile, DefaultFighterBytes) {
  auto bytes = encodeFighter(defaultFighter());
  // Covers bytes 56 to 71: cut 1 and build 3 as four-byte integers, low byte first, then eight
  // zero bytes that take in the rating at 64.
  const unsigned char cutAndBuild[] = {1, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(bytes.data() + 56, cutAndBuild, sizeof cutAndBuild), 0);
  EXPECT_EQ(doubleAt(bytes.data() + 0), 14.0);
  EXPECT_EQ(doubleAt(bytes.data() + 40), 15.0);
  EXPECT_EQ(decodeFighterFile(bytes.data(), bytes.size()), defaultFighter());
}

TEST(FighterFile, NegativeRatingIsOneSignedByte) {
  Fighter f = defaultFighter();
  f.rating = -5;
  f.build = -3;
  auto bytes = encodeFighter(f);
  // In two's complement -5 is 256 - 5 = 251, or 0xFB. Build takes four bytes instead, so its sign
  // must fill the upper three with 0xFF.
  EXPECT_EQ(bytes[64], 0xFB);
  const unsigned char minus3[] = {0xFD, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(std::memcmp(bytes.data() + 60, minus3, 4), 0);
  EXPECT_EQ(decodeFighterFile(bytes.data(), bytes.size()), f);
}

// The old record orders its doubles STR, KP, SPD, AGL, CHN and keeps CON, HGT, cut, build,
// rating and status in signed bytes.
TEST(FighterFile, OldFormConvertsFieldByField) {
  // The values end at byte 45, so 46 and 47 keep the 0xAA filler.
  std::vector<unsigned char> old(kOldFighterRecordSize, 0xAA);  // padding must be ignored
  putDouble(old, 0, 14);
  putDouble(old, 8, 3);
  putDouble(old, 16, 12);
  putDouble(old, 24, 13);
  putDouble(old, 32, 10);
  old[40] = 15;
  // Height is a signed byte here but a double in the current form, so it has to be widened with
  // its sign: -2.0, not 254.
  old[41] = 0xFE;  // HGT -2
  old[42] = 2;
  old[43] = 0xFD;  // build -3
  old[44] = 0xFB;  // rating -5
  old[45] = 7;

  auto f = decodeFighterFile(old.data(), old.size());
  ASSERT_TRUE(f);
  Fighter want;
  want.strength = 14, want.knockoutPower = 3, want.speed = 12, want.agility = 13, want.chin = 10,
  want.conditioning = 15;
  want.height = -2, want.cut = 2, want.build = -3, want.rating = -5, want.status = 7;
  EXPECT_EQ(*f, want);

  // Rewritten in the current order.
  auto now = encodeFighter(*f);
  const double doubles[] = {14, 12, 10, 3, 13, 15, -2};  // STR SPD CHN KP AGL CON HGT
  for (int i = 0; i < 7; ++i) EXPECT_EQ(doubleAt(now.data() + 8 * i), doubles[i]) << i;
  // Bytes after the last field are written as zero, so the same fighter gives the same file and no
  // filler from the old record is carried over.
  for (int i = 66; i < 72; ++i) EXPECT_EQ(now[i], 0) << i;
}

TEST(FighterFile, OnlyTwoSizesAreFighterFiles) {
  // Longer than the largest size tried, 144, so each decode stays inside the buffer. The zeros
  // decode at 48 and 72, which leaves the size alone to decide here; two current records end to
  // end (144) are refused too.
  const std::vector<unsigned char> bytes(200, 0);
  struct Case {
    std::size_t size;
    FighterFileForm form;
  } cases[] = {
      {0, FighterFileForm::Other},  {47, FighterFileForm::Other},  {48, FighterFileForm::Old},
      {49, FighterFileForm::Other}, {71, FighterFileForm::Other},  {72, FighterFileForm::Current},
      {73, FighterFileForm::Other}, {100, FighterFileForm::Other}, {144, FighterFileForm::Other}};
  for (const Case& c : cases) {
    EXPECT_EQ(fighterFileFormOfSize(c.size), c.form) << c.size;
    EXPECT_EQ(decodeFighterFile(bytes.data(), c.size).has_value(), c.form != FighterFileForm::Other)
        << c.size;
  }
}

TEST(FighterFill, StatsRoundHalvesToEven) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {{12.5, "12"}, {13.5, "14"},  {12.4999, "12"},
               {-2.5, "-2"}, {-0.5, "0"},   {-3.5, "-4"},
               {25, "25"},   {99.5, "100"}, {1e15, "1000000000000000"}};
  for (const Case& c : cases) EXPECT_EQ(fighterStatText(c.v), c.text) << c.v;
}

// A damaged file can hold any double; there is no whole number to show for these.
TEST(FighterFill, StatsBeyondWholeNumbersAreRefused) {
  // 9.3e18 lies just above the largest signed 64-bit integer, about 9.22e18, so it tests the near
  // edge where -1e300 is far outside.
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(), -1e300, 9.3e18};
  for (double v : bad) EXPECT_THROW(fighterStatText(v), FloatError) << v;
}

// Cuts 1 to 3 map to cut - 1 and builds -3 to 3 to build + 3, so build 3 gives 6; anything else
// gives -1, no selection. The extreme row would overflow if the shift were done in 32 bits before
// the range check.
TEST(FighterFill, ListPositionsAndBytes) {
  struct Case {
    int32_t cut, build;
    int cutIndex, buildIndex;
  } cases[] = {
      {1, 3, 0, 6},
      {2, 0, 1, 3},
      {3, -3, 2, 0},
      {0, -4, -1, -1},
      {4, 4, -1, -1},
      {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), -1, -1},
  };
  for (const Case& c : cases) {
    Fighter f = defaultFighter();
    f.cut = c.cut, f.build = c.build, f.rating = -5, f.status = 99;
    // Two ties that round in opposite directions, to "12" and "14", show that the fill uses the
    // same rounding as fighterStatText.
    f.strength = 12.5, f.height = 13.5;
    FighterFill fill = makeFighterFill(f);
    EXPECT_EQ(fill.cutIndex, c.cutIndex) << c.cut;
    EXPECT_EQ(fill.buildIndex, c.buildIndex) << c.build;
    EXPECT_EQ(fill.strength, "12");
    EXPECT_EQ(fill.height, "14");
    EXPECT_EQ(fill.speed, "12");
    EXPECT_EQ(fill.rating, "-5");
    EXPECT_EQ(fill.status, "99");
  }
}

}  // namespace
