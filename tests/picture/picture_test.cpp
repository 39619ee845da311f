/*
 * Tests turning JPEG and bitmap bytes into RGB pixels, and reading just the size from a picture's
 * header. Sample pictures are generated in memory, then decoded whole, cut short or patched to
 * claim another size. The size reader is held against the full decoder: same dimensions, same
 * limit and, for JPEG faults, the same error text. File tests go through loadPicture, which reads
 * the file, hands the bytes to a decoder and puts the path into the error.
 */
#include "picture/picture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/test_folder.h"
#include "support/test_pictures.h"

namespace {

// The string serves as a byte buffer. Its size is passed along, so zero bytes inside a picture do
// not end it.
DecodedPicture decode(const std::string& bytes, const char* ext) {
  return decodePicture(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), ext);
}

// The tolerance is 0 for bitmaps and 12 for JPEG, which is lossy. A failed ASSERT leaves just this
// helper, not the calling test.
void expectTwoColours(const DecodedPicture& pic, int width, int height, int tolerance) {
  ASSERT_TRUE(pic.ok()) << pic.error;
  ASSERT_EQ(pic.width, width);
  ASSERT_EQ(pic.height, height);
  // Rows are packed without padding, three bytes a pixel, which the index below relies on.
  ASSERT_EQ(pic.rgb.size(), static_cast<std::size_t>(width * height * 3));
  for (int y = 0; y < height; ++y) {
    // Looks at both edges and two pixels to each side of the middle, where JPEG may blur the
    // colours. For width 32 that is 0, 14, 18 and 31. The width must be at least 5, or a column
    // falls outside the picture.
    for (int x : {0, width / 2 - 2, width / 2 + 2, width - 1}) {
      const unsigned char* p = pic.rgb.data() + (y * width + x) * 3;
      Rgb want = sampleColour(x, width);
      EXPECT_NEAR(p[0], want.r, tolerance) << x << "," << y;
      EXPECT_NEAR(p[1], want.g, tolerance) << x << "," << y;
      EXPECT_NEAR(p[2], want.b, tolerance) << x << "," << y;
    }
  }
}

TEST(DecodedPicture, JpegByExtensionWhateverTheCase) {
  std::string jpeg = twoColourJpeg();
  for (const char* ext : {".jpg", ".jpeg", ".JPG", ".Jpeg"}) {
    SCOPED_TRACE(ext);
    expectTwoColours(decode(jpeg, ext), 32, 16, 12);
  }
}

TEST(DecodedPicture, BitmapThroughImageReader) {
  // Five pixels of three bytes make 15, padded to 16 in the file; eight pixels make 24 and need no
  // padding.
  expectTwoColours(decode(twoColourBmp(5, 3), ".bmp"), 5, 3, 0);  // padded rows
  expectTwoColours(decode(twoColourBmp(8, 4), ".BMP"), 8, 4, 0);
}

TEST(DecodedPicture, GreyAndCmykJpegsComeBackAsRgb) {
  std::vector<unsigned char> grey(8 * 8, 100);
  DecodedPicture g = decode(encodeJpeg(8, 8, JCS_GRAYSCALE, 1, grey), ".jpg");
  ASSERT_TRUE(g.ok()) << g.error;
  for (std::size_t i = 0; i < g.rgb.size(); ++i) EXPECT_NEAR(g.rgb[i], 100, 2) << i;

  // Adobe's CMYK is stored inverted: 0 is full ink. Full cyan, no other ink.
  std::vector<unsigned char> cmyk;
  for (int i = 0; i < 8 * 8; ++i) cmyk.insert(cmyk.end(), {0, 255, 255, 255});
  DecodedPicture c = decode(encodeJpeg(8, 8, JCS_CMYK, 4, cmyk), ".jpg");
  ASSERT_TRUE(c.ok()) << c.error;
  ASSERT_EQ(c.rgb.size(), 8u * 8 * 3);
  // Full cyan absorbs red and leaves green and blue. Inverted the wrong way, the result would be
  // far from this.
  EXPECT_NEAR(c.rgb[0], 0, 4);
  EXPECT_NEAR(c.rgb[1], 255, 4);
  EXPECT_NEAR(c.rgb[2], 255, 4);
}

TEST(DecodedPicture, BuiltInBackgroundDecodes) {
  // The macro must be a string literal, as it is joined to the path at compile time. The test then
  // works from any current directory.
  DecodedPicture pic = loadPicture(PUG_SOURCE_DIR "/resources/background.jpg");
  ASSERT_TRUE(pic.ok()) << pic.error;
  EXPECT_EQ(pic.width, 618);
  EXPECT_EQ(pic.height, 446);
}

// Damaged pictures are reported, never decoded as grey and never allowed to end the process.
TEST(DecodedPicture, DamagedPicturesAreErrors) {
  // The cut JPEGs matter most: by default libjpeg just warns when data runs out, supplies an end
  // marker and carries on. Dropping the last two bytes removes that end marker alone, and even
  // this has to count as an error.
  const std::string jpeg = twoColourJpeg(64, 64);
  const std::string bmp = twoColourBmp(16, 16);
  struct Case {
    const char* what;
    std::string bytes;
    const char* ext;
  } cases[] = {
      {"empty jpeg", "", ".jpg"},
      {"text as jpeg", "not a picture at all", ".jpg"},
      {"bitmap as jpeg", bmp, ".jpeg"},
      {"jpeg header only", jpeg.substr(0, 200), ".jpg"},
      {"jpeg cut in half", jpeg.substr(0, jpeg.size() / 2), ".jpg"},
      {"jpeg without end", jpeg.substr(0, jpeg.size() - 2), ".jpg"},
      {"empty bitmap", "", ".bmp"},
      {"bitmap header only", bmp.substr(0, 30), ".bmp"},
      {"bitmap cut in half", bmp.substr(0, bmp.size() / 2), ".bmp"},
      {"jpeg as bitmap", jpeg, ".bmp"},
      {"unknown extension", jpeg, ".xyz"},
      {"no extension", jpeg, ""},
  };
  for (const Case& c : cases) {
    DecodedPicture pic = decode(c.bytes, c.ext);
    EXPECT_FALSE(pic.ok()) << c.what;
    // A failed decode must not hand out the rows it had finished.
    EXPECT_TRUE(pic.rgb.empty()) << c.what;
  }
  EXPECT_EQ(decode(jpeg, ".xyz").error, "Unknown picture file extension (.xyz)");
}

TEST(DecodedPicture, ClaimedSizeBeyondLimitIsRefusedBeforeDecoding) {
  std::string jpeg = twoColourJpeg();
  // FF C0 starts the frame header. After the marker come two bytes of length and one of precision,
  // so the height is at offsets 5 and 6 and the width at 7 and 8, high byte first. 0xEA60 is
  // 60000.
  std::size_t sof = jpeg.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  jpeg[sof + 5] = jpeg[sof + 7] = '\xEA';  // 60000 x 60000
  jpeg[sof + 6] = jpeg[sof + 8] = '\x60';
  DecodedPicture pic = decode(jpeg, ".jpg");
  EXPECT_EQ(pic.error, "Picture too large (60000 x 60000)");

  // Neither 32 nor 16 exceeds 100, so the limit cannot be a side length; the 512 pixels go over
  // it. The temporary string lives until the call has returned.
  DecodedPicture small = decodeJpeg(reinterpret_cast<const unsigned char*>(twoColourJpeg().data()),
                                    twoColourJpeg().size(), 100);
  EXPECT_EQ(small.error, "Picture too large (32 x 16)");
}

TEST(DecodedPicture, FileErrorsNameTheFile) {
  TestFolder dir;
  writeBytes(dir / "cut.jpg", twoColourJpeg().substr(0, 300));
  // Opening a pipe for reading normally waits for a writer, so a loader that treated it as a plain
  // file would hang here.
  ASSERT_EQ(mkfifo((dir / "pipe.jpg").c_str(), 0600), 0);
  for (const std::string& path :
       {dir / "missing.jpg", dir.path(), dir / "cut.jpg", dir / "pipe.jpg"}) {
    DecodedPicture pic = loadPicture(path);
    EXPECT_FALSE(pic.ok()) << path;
    // Holds for read errors and for decoding errors such as the cut JPEG's.
    EXPECT_NE(pic.error.find(path), std::string::npos) << pic.error;
  }
  writeBytes(dir / "whole.jpeg", twoColourJpeg());
  expectTwoColours(loadPicture(dir / "whole.jpeg"), 32, 16, 12);
}

// The WebAssembly build's codec reads sizes from the headers: the same sizes, limits and
// header errors as the decoders give, and libjpeg's texts for the faults it shares with them.
DecodedPicture sizeOf(const std::string& bytes, const char* ext) {
  return readPictureSize(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), ext);
}

TEST(PictureSize, AgreesWithTheDecoders) {
  // The sizes are far from square, so a swap of width and height would show. 640 and 300 also need
  // both bytes of the field.
  std::vector<unsigned char> grey(24 * 8, 100);
  std::vector<unsigned char> cmyk(8 * 40 * 4, 200);
  const struct {
    std::string bytes;
    const char* ext;
  } cases[] = {
      {twoColourJpeg(), ".jpg"},
      {twoColourJpeg(640, 3), ".JPEG"},
      {encodeJpeg(24, 8, JCS_GRAYSCALE, 1, grey), ".jpg"},
      {encodeJpeg(8, 40, JCS_CMYK, 4, cmyk), ".jpg"},
      {twoColourBmp(5, 3), ".bmp"},
      {twoColourBmp(300, 2), ".BMP"},
  };
  for (const auto& c : cases) {
    const DecodedPicture full = decode(c.bytes, c.ext);
    const DecodedPicture size = sizeOf(c.bytes, c.ext);
    ASSERT_TRUE(full.ok()) << full.error;
    ASSERT_TRUE(size.ok()) << size.error;
    EXPECT_EQ(size.width, full.width);
    EXPECT_EQ(size.height, full.height);
    // A size-only result is ok() although it carries no pixels.
    EXPECT_TRUE(size.rgb.empty());
  }
  std::vector<unsigned char> bytes;
  // The function returns an error text, and an empty one means success.
  ASSERT_EQ(readPictureFile(PUG_SOURCE_DIR "/resources/background.jpg", bytes), "");
  const DecodedPicture background = readPictureSize(bytes.data(), bytes.size(), ".jpg");
  EXPECT_EQ(background.width, 618);
  EXPECT_EQ(background.height, 446);
}

TEST(PictureSize, HeaderFaultsAndLimits) {
  const std::string jpeg = twoColourJpeg(64, 64);
  const std::string bmp = twoColourBmp(16, 16);
  const struct {
    std::string bytes;
    const char* ext;
    bool sameText;  // as libjpeg's; the image reader's texts are Qt's own
  } faults[] = {
      {"", ".jpg", true},
      {"not a picture at all", ".jpg", true},
      {bmp, ".jpeg", true},
      {jpeg.substr(0, 2), ".jpg", true},
      {jpeg.substr(0, 100), ".jpg", true},
      {jpeg, ".xyz", true},
      {jpeg, "", true},
      {"", ".bmp", false},
      {bmp.substr(0, 20), ".bmp", false},
      {jpeg, ".bmp", false},
  };
  for (const auto& c : faults) {
    SCOPED_TRACE(std::to_string(c.bytes.size()) + " bytes as " + c.ext);
    const DecodedPicture size = sizeOf(c.bytes, c.ext);
    const DecodedPicture full = decode(c.bytes, c.ext);
    EXPECT_FALSE(size.ok());
    EXPECT_FALSE(full.ok());
    // Where the texts may differ, both readers must still refuse the bytes.
    if (c.sameText) {
      EXPECT_EQ(size.error, full.error);
    }
  }
  std::string huge = jpeg;
  const std::size_t sof = huge.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  huge[sof + 5] = huge[sof + 7] = '\xEA';  // 60000 x 60000
  huge[sof + 6] = huge[sof + 8] = '\x60';
  EXPECT_EQ(sizeOf(huge, ".jpg").error, "Picture too large (60000 x 60000)");
  EXPECT_EQ(
      readPictureSize(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(), ".jpg", 100)
          .error,
      "Picture too large (64 x 64)");
}

TEST(PictureSize, PngHeader) {
  // The signature and an IHDR chunk of 300 x 200; the rest is not read.
  const char bytes[] = "\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x01\x2C\0\0\0\xC8\x08\x02\0\0\0";
  // The length is given because the data contains zero bytes; the 1 taken off is the literal's own
  // terminator. Width 01 2C is 256 + 44 = 300, height C8 is 200.
  const std::string png(bytes, sizeof bytes - 1);
  const DecodedPicture size = sizeOf(png, ".png");
  ASSERT_TRUE(size.ok()) << size.error;
  EXPECT_EQ(size.width, 300);
  EXPECT_EQ(size.height, 200);
  // Signature, chunk length and chunk type take 16 bytes and the width 4 more, so 20 bytes end
  // just before the height.
  EXPECT_FALSE(sizeOf(png.substr(0, 20), ".png").ok());
  EXPECT_FALSE(sizeOf("GIF89a", ".png").ok());
}

// Another decoder plugs into the same file reading and error texts.
TEST(PictureSize, LoadPictureTakesAnotherDecoder) {
  TestFolder dir;
  writeBytes(dir / "ring.jpg", twoColourJpeg(40, 30));
  const DecodedPicture pic = loadPicture(dir / "ring.jpg", readPictureSize);
  ASSERT_TRUE(pic.ok()) << pic.error;
  EXPECT_EQ(pic.width, 40);
  EXPECT_EQ(pic.height, 30);
  const DecodedPicture missing = loadPicture(dir / "missing.jpg", readPictureSize);
  // The file cannot be read, so the text must not depend on which decoder was passed.
  EXPECT_EQ(missing.error, loadPicture(dir / "missing.jpg").error);
  writeBytes(dir / "text.jpg", "not a picture");
  // 0x6e 0x6f are the letters "no" that begin the file's text.
  EXPECT_EQ(
      loadPicture(dir / "text.jpg", readPictureSize).error,
      "Cannot load picture \"" + (dir / "text.jpg") + "\". Not a JPEG file: starts with 0x6e 0x6f");
}

}  // namespace
