// What the page's program sends to the page and checks in pictures before the browser decodes
// them: plain C++, tested without a browser.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "ui/web/picture_probe.h"
#include "ui/web/web_json.h"

namespace {

using ui::web::browserPictureType;
using ui::web::cssColor;
using ui::web::Json;
using ui::web::pictureDamage;

TEST(WebJson, PlacesCommasAndEscapesTexts) {
  Json j;
  j.beginObject().field("a", 1).field("text", "say \"hi\"\\\r\n\t\x01");
  // A value that follows a key takes no comma before it, while later values in the array do.
  j.key("list").beginArray().value(true).value(false).null().endArray();
  j.field("empty", "").endObject();
  EXPECT_EQ(j.text(),
            R"({"a":1,"text":"say \"hi\"\\\r\n\t\u0001","list":[true,false,null],"empty":""})");
}

TEST(WebJson, KeepsUtf8AndGivesDoublesBackExactly) {
  Json j;
  // Seventeen significant digits are enough to read any double back unchanged, which is why 0.1
  // gains a trailing 1. UTF-8 text passes through unescaped.
  j.beginArray().value("Müller ✓").value(0.1).value(-1e300).value(2.0).endArray();
  EXPECT_EQ(j.text(), "[\"Müller ✓\",0.10000000000000001,-1.0000000000000001e+300,2]");
}

TEST(WebJson, WritesNoNumberForInfinityOrNan) {
  Json j;
  // JSON has no notation for these values, so null takes their place and the text stays parseable.
  j.beginArray()
      .value(std::numeric_limits<double>::infinity())
      .value(std::numeric_limits<double>::quiet_NaN())
      .endArray();
  EXPECT_EQ(j.text(), "[null,null]");
}

TEST(WebJson, CssColour) {
  EXPECT_EQ(cssColor(0xFF0000), "#ff0000");
  EXPECT_EQ(cssColor(0x80FFFF), "#80ffff");
  // Small values need leading zeros to fill all six digits.
  EXPECT_EQ(cssColor(0), "#000000");
}

// Returns an empty vector if the file can't be opened, so callers must check the size before
// relying on the content.
std::vector<unsigned char> fileBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PictureDamage, WholeJpegPassesAndACutOneEndsEarly) {
  const std::vector<unsigned char> jpg = fileBytes(PUG_SOURCE_DIR "/resources/background.jpg");
  ASSERT_GT(jpg.size(), 1000u);
  EXPECT_EQ(pictureDamage(jpg.data(), jpg.size(), ".jpg"), "");
  EXPECT_EQ(pictureDamage(jpg.data(), jpg.size() / 2, ".jpg"), "Premature end of JPEG file");
  // Dropping just the last two bytes removes the end marker, the smallest cut that has to be
  // noticed.
  EXPECT_EQ(pictureDamage(jpg.data(), jpg.size() - 2, ".jpeg"), "Premature end of JPEG file");
  // Bytes after the end marker are no damage.
  std::vector<unsigned char> padded = jpg;
  padded.insert(padded.end(), {0, 0, 0});
  EXPECT_EQ(pictureDamage(padded.data(), padded.size(), ".jpg"), "");
}

// Builds a 24-bit bitmap whose header promises height rows while only rowsPresent are stored.
std::vector<unsigned char> bitmap(int width, int height, std::size_t rowsPresent) {
  // Rows are padded to a multiple of four bytes: width 3 gives (72 + 31) / 32 * 4 = 12, of which 9
  // hold pixels.
  const std::size_t stride = (static_cast<std::size_t>(width) * 24 + 31) / 32 * 4;
  std::vector<unsigned char> b(54 + stride * rowsPresent, 0);
  // Writes the low n bytes of v, lowest first, as bitmap headers are little-endian.
  auto put = [&b](std::size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  b[0] = 'B', b[1] = 'M';
  // The size field states the real length, so a cut bitmap shows only in its missing rows.
  put(2, static_cast<uint32_t>(b.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(width), 4);
  // A negative height, meaning top-down rows, is stored as its two's complement bit pattern.
  put(22, static_cast<uint32_t>(height), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  return b;
}

TEST(PictureDamage, BitmapMustHoldEveryRow) {
  const auto whole = bitmap(3, 4, 4);
  EXPECT_EQ(pictureDamage(whole.data(), whole.size(), ".bmp"), "");
  // Four rows need 54 + 48 = 102 bytes, but this one has 90.
  const auto cut = bitmap(3, 4, 3);
  EXPECT_EQ(pictureDamage(cut.data(), cut.size(), ".bmp"), "Bitmap data ends early");
  // Top-down rows count as well.
  const auto topDown = bitmap(3, -4, 2);
  EXPECT_EQ(pictureDamage(topDown.data(), topDown.size(), ".bmp"), "Bitmap data ends early");
}

TEST(PictureDamage, OtherFormatsAreLeftToTheBrowser) {
  // Even a file cut off inside its signature yields no complaint.
  const unsigned char png[] = {0x89, 'P', 'N', 'G'};
  EXPECT_EQ(pictureDamage(png, sizeof png, ".png"), "");
}

TEST(BrowserPictureType, ByExtension) {
  EXPECT_STREQ(browserPictureType(".jpg"), "image/jpeg");
  EXPECT_STREQ(browserPictureType(".jpeg"), "image/jpeg");
  EXPECT_STREQ(browserPictureType(".bmp"), "image/bmp");
  EXPECT_STREQ(browserPictureType(".png"), "image/png");
  // An unknown extension gives a null pointer, not an empty string.
  EXPECT_EQ(browserPictureType(".dat"), nullptr);
  EXPECT_EQ(browserPictureType(""), nullptr);
}

}  // namespace
