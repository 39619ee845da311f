/*
 * Pins down the byte layout of a stored fighter record, the name tables and the tactics helpers.
 * Fighters are encoded and their bytes compared with fixed offsets, then decoded again to show
 * that nothing is lost. Seven doubles fill bytes 0 to 55, cut and build follow as 32-bit integers
 * at 56 and 60, rating and status are signed bytes at 64 and 65, and the rest is padding.
 */
#include "model/records.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "tests/model/model_fixtures.h"

namespace {

// Builds the value by shifts, so the result does not depend on the byte order of the machine. The
// cast comes first because a shift of 32 or more on a promoted int is undefined. The width may be
// at most 8.
uint64_t ReadLE(const unsigned char* p, int width) {
  uint64_t v = 0;
  for (int i = 0; i < width; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}

TEST(FighterRecord, DefaultFighterBytes) {
  const auto b = EncodeFighter(DefaultFighter());
  EXPECT_EQ(ReadLE(&b[56], 4), 1u);
  EXPECT_EQ(ReadLE(&b[60], 4), 3u);
  EXPECT_EQ(b[64], 0);
  EXPECT_EQ(b[65], 0);
  for (std::size_t i = 66; i < kFighterRecordSize; ++i) EXPECT_EQ(b[i], 0) << "padding byte " << i;
}

TEST(FighterRecord, FieldsSitAtTheirOffsetsLittleEndian) {
  TFighter f;
  f.STR = 1.5;
  f.SPD = -2;
  f.CHN = 99;
  f.KP = 0.1;
  f.AGL = 1e300;
  f.CON = -0.0;
  f.HGT = 25;
  f.cut = 0x01020304;
  f.build = -3;
  f.rating = -5;
  f.status = 127;
  const auto b = EncodeFighter(f);
  const double stats[] = {f.STR, f.SPD, f.CHN, f.KP, f.AGL, f.CON, f.HGT};
  for (int i = 0; i < 7; ++i) {
    // Compares bit patterns, since -0.0 == 0.0 would hide a lost sign.
    EXPECT_EQ(ReadLE(&b[static_cast<std::size_t>(8 * i)], 8), std::bit_cast<uint64_t>(stats[i]))
        << "stat " << i;
  }
  // The four bytes of this cut all differ, so a wrong byte order cannot pass.
  EXPECT_EQ(b[56], 0x04);
  EXPECT_EQ(b[59], 0x01);
  // -3 in two's complement is 2^32 - 3; likewise the rating -5 below is 256 - 5 = 0xFB.
  EXPECT_EQ(ReadLE(&b[60], 4), 0xFFFFFFFDu);
  EXPECT_EQ(b[64], 0xFB);
  EXPECT_EQ(b[65], 0x7F);
}

TEST(FighterRecord, RoundTripsWithSignedBytes) {
  const struct {
    int32_t cut, build;
    int8_t rating, status;
  } cases[] = {{1, 3, 0, 0}, {3, -3, -5, 9}, {2, 0, 99, -9}, {0, -4, -128, 127}};
  for (const auto& c : cases) {
    TFighter f = DefaultFighter();
    f.cut = c.cut;
    f.build = c.build;
    f.rating = c.rating;
    f.status = c.status;
    const auto b = EncodeFighter(f);
    // int{} makes the rating print as a number; an int8_t would be streamed as a character.
    EXPECT_EQ(DecodeFighter(b.data()), f) << "rating " << int{c.rating};
  }
}

TEST(FighterRecord, RatingByteFBReadsAsMinusFive) {
  auto b = EncodeFighter(DefaultFighter());
  b[64] = 0xFB;
  b[65] = 0xFF;
  const TFighter f = DecodeFighter(b.data());
  EXPECT_EQ(f.rating, -5);
  EXPECT_EQ(f.status, -1);
}

TEST(FighterRecord, PaddingIsIgnoredWhenRead) {
  auto b = EncodeFighter(DefaultFighter());
  // Records with other bytes in the padding must still load as the same fighter.
  for (std::size_t i = 66; i < kFighterRecordSize; ++i) b[i] = 0xA5;
  EXPECT_EQ(DecodeFighter(b.data()), DefaultFighter());
}

TEST(RecordNames, StyleNamesAndOutOfRange) {
  const char* expected[] = {"straight", "ring",   "ropes",   "counter", "clinch",
                            "feint",    "inside", "outside", "allout"};
  for (int32_t s = 0; s < 9; ++s) {
    EXPECT_EQ(StyleName(s), expected[s]);
    EXPECT_STREQ(kStyleNames[static_cast<std::size_t>(s)], expected[s]);
  }
  // Both ends need a check before the table is indexed, negative values included.
  for (int32_t s : {-1, 9, 1000, INT32_MIN}) EXPECT_EQ(StyleName(s), "error") << s;
}

TEST(RecordNames, TargetShortForms) {
  const struct {
    int32_t target;
    const char* text;
  } cases[] = {{tgOpportunity, ""}, {tgHead, "H"}, {tgBody, "B"},
               {tgCuts, "C"},       {-1, "X"},     {4, "X"}};
  // No target in particular gives an empty text, which must stay distinct from the X for an
  // unknown value.
  for (const auto& c : cases) EXPECT_EQ(TargetShort(c.target), c.text) << c.target;
}

TEST(RecordNames, ListItemsInIndexOrder) {
  EXPECT_STREQ(kTargetNames[0], "opportunity");
  EXPECT_STREQ(kTargetNames[3], "cuts");
  EXPECT_STREQ(kCutNames[0], "low");
  EXPECT_STREQ(kCutNames[2], "high");
  const char* builds[] = {"very light",     "light", "a little light", "normal",
                          "a little heavy", "heavy", "very heavy"};
  // The bound is the table's own size, so builds must gain an entry whenever kBuildNames does.
  for (std::size_t i = 0; i < kBuildNames.size(); ++i) EXPECT_STREQ(kBuildNames[i], builds[i]);
}

TEST(Tactics, RestAndMakeTactics) {
  EXPECT_EQ(RestOf(10, 8, 5), -3);
  EXPECT_EQ(RestOf(6, 6, 8), 0);
  TTactics t;
  // Style and target come first here, unlike the field order used by the Tactics fixture.
  MakeTactics(t, fsAllout, tgCuts, 10, 8, 5, -3);
  EXPECT_EQ(t.AGG, 10);
  EXPECT_EQ(t.POW, 8);
  EXPECT_EQ(t.DEF, 5);
  EXPECT_EQ(t.REST, -3);
  EXPECT_EQ(t.style, fsAllout);
  EXPECT_EQ(t.target, tgCuts);
}

}  // namespace
