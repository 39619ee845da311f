/*
 * Fixes the byte layout of a stored fighter and the names belonging to styles, targets, cuts and
 * builds. Records are encoded and inspected byte by byte, then decoded again, so a moved field, a
 * changed byte order or a lost sign is caught even if encoder and decoder agree with each other.
 * The remaining tests cover name lookup outside the valid range and the filling in of tactics.
 */
#include "engine/bout/records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "base/bit_cast.h"
#include "tests/engine/bout/bout_fixtures.h"

namespace {

uint64_t readLE(const unsigned char* p, int width) {
  uint64_t v = 0;
  // Assembles the value by shifting, so the result does not depend on the byte order of the
  // machine. The cast must come before the shift, because a shift of up to 56 bits would overflow
  // an int.
  for (int i = 0; i < width; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}

TEST(FighterRecord, DefaultFighterBytes) {
  const auto b = encodeFighter(defaultFighter());
  EXPECT_EQ(readLE(&b[56], 4), 1u);
  EXPECT_EQ(readLE(&b[60], 4), 3u);
  EXPECT_EQ(b[64], 0);
  EXPECT_EQ(b[65], 0);
  for (std::size_t i = 66; i < kFighterRecordSize; ++i) EXPECT_EQ(b[i], 0) << "padding byte " << i;
}

TEST(FighterRecord, FieldsSitAtTheirOffsetsLittleEndian) {
  Fighter f;
  f.strength = 1.5;
  f.speed = -2;
  f.chin = 99;
  f.knockoutPower = 0.1;
  f.agility = 1e300;
  // Negative zero equals zero in a comparison, so only its sign bit shows whether it was stored
  // faithfully. That is why the stats are compared as bits below.
  f.conditioning = -0.0;
  f.height = 25;
  f.cut = 0x01020304;
  f.build = -3;
  f.rating = -5;
  f.status = 127;
  const auto b = encodeFighter(f);
  const double stats[] = {f.strength, f.speed,        f.chin,  f.knockoutPower,
                          f.agility,  f.conditioning, f.height};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(readLE(&b[static_cast<std::size_t>(8 * i)], 8), pug::bitCast<uint64_t>(stats[i]))
        << "stat " << i;
  }
  // The lowest byte of 0x01020304 comes first, at offset 56, and the highest comes last, at 59.
  EXPECT_EQ(b[56], 0x04);
  EXPECT_EQ(b[59], 0x01);
  EXPECT_EQ(readLE(&b[60], 4), 0xFFFFFFFDu);
  EXPECT_EQ(b[64], 0xFB);
  EXPECT_EQ(b[65], 0x7F);
}

TEST(FighterRecord, RoundTripsWithSignedBytes) {
  // Includes both ends of the signed byte, -128 and 127, and negative builds.
  const struct {
    int32_t cut, build;
    int8_t rating, status;
  } cases[] = {{1, 3, 0, 0}, {3, -3, -5, 9}, {2, 0, 99, -9}, {0, -4, -128, 127}};
  for (const auto& c : cases) {
    Fighter f = defaultFighter();
    f.cut = c.cut;
    f.build = c.build;
    f.rating = c.rating;
    f.status = c.status;
    const auto b = encodeFighter(f);
    EXPECT_EQ(decodeFighter(b.data()), f) << "rating " << int{c.rating};
  }
}

TEST(FighterRecord, RatingByteFBReadsAsMinusFive) {
  auto b = encodeFighter(defaultFighter());
  // Read as unsigned, 0xFB would be 251. The sign has to survive decoding.
  b[64] = 0xFB;
  b[65] = 0xFF;
  const Fighter f = decodeFighter(b.data());
  EXPECT_EQ(f.rating, -5);
  EXPECT_EQ(f.status, -1);
}

TEST(FighterRecord, PaddingIsIgnoredWhenRead) {
  auto b = encodeFighter(defaultFighter());
  for (std::size_t i = 66; i < kFighterRecordSize; ++i) b[i] = 0xA5;
  EXPECT_EQ(decodeFighter(b.data()), defaultFighter());
}

TEST(RecordNames, StyleNamesAndOutOfRange) {
  const char* expected[] = {"straight", "ring",   "ropes",   "counter", "clinch",
                            "feint",    "inside", "outside", "allout"};
  for (int32_t s = 0; s < 9; ++s) {
    EXPECT_EQ(styleName(static_cast<Style>(s)), expected[s]);
    EXPECT_STREQ(kStyleNames[static_cast<std::size_t>(s)], expected[s]);
  }
  // Values just outside either end, and far outside, must yield the fallback text and not index
  // past the name table.
  for (int32_t s : {-1, 9, 1000, INT32_MIN})
    EXPECT_EQ(styleName(static_cast<Style>(s)), "error") << s;
}

TEST(RecordNames, TargetShortForms) {
  const struct {
    Target target;
    const char* text;
  } cases[] = {{Target::Opportunity, ""},
               {Target::Head, "H"},
               {Target::Body, "B"},
               {Target::Cuts, "C"},
               {static_cast<Target>(-1), "X"},
               {static_cast<Target>(4), "X"}};
  for (const auto& c : cases)
    EXPECT_EQ(targetShort(c.target), c.text) << static_cast<int>(c.target);
}

TEST(RecordNames, ListItemsInIndexOrder) {
  EXPECT_STREQ(kTargetNames[0], "opportunity");
  EXPECT_STREQ(kTargetNames[3], "cuts");
  EXPECT_STREQ(kCutNames[0], "low");
  EXPECT_STREQ(kCutNames[2], "high");
  const char* builds[] = {"very light",     "light", "a little light", "normal",
                          "a little heavy", "heavy", "very heavy"};
  // Names are looked up by position, not by the stored value: the default fighter's build of 3 is
  // "very heavy" at index 6, and its cut of 1 is "low" at index 0.
  for (std::size_t i = 0; i < kBuildNames.size(); ++i) EXPECT_STREQ(kBuildNames[i], builds[i]);
}

TEST(tactics, RestAndMakeTactics) {
  // 20 - 23 is -3: overspent tactics give a negative rest, which is not raised to zero here or
  // when makeTactics stores it.
  EXPECT_EQ(restOf(10, 8, 5), -3);
  EXPECT_EQ(restOf(6, 6, 8), 0);
  Tactics t;
  makeTactics(t, Style::Allout, Target::Cuts, 10, 8, 5, -3);
  EXPECT_EQ(t.aggression, 10);
  EXPECT_EQ(t.power, 8);
  EXPECT_EQ(t.defense, 5);
  EXPECT_EQ(t.rest, -3);
  EXPECT_EQ(t.style, Style::Allout);
  EXPECT_EQ(t.target, Target::Cuts);
}

}  // namespace
