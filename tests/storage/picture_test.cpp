/*
 * Exercises picture decoding with images built in memory, so the expected pixels are known
 * exactly. The helpers turn one colour pattern into JPEG or bitmap bytes, Decode hands these to
 * the decoder, and ExpectTwoColours compares the result with the same pattern. Other tests damage
 * the bytes, forge a size or go through files on disk, and check that the error text is set. A
 * picture counts as good when ok() holds and its rgb buffer has three bytes per pixel, top row
 * first.
 */
#include "storage/picture.h"

#include <gtest/gtest.h>

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <cstdlib>
#include <filesystem>

#include "storage/test_folder.h"

namespace {

struct Rgb {
  unsigned char r, g, b;
};

// Left half red, right half blue: easy to recognise after lossy compression.
Rgb Sample(int x, int width) { return x < width / 2 ? Rgb{230, 20, 20} : Rgb{20, 20, 230}; }

// The pixels must be packed top row first with no padding, width * height * components bytes in
// all.
std::string EncodeJpeg(int width, int height, J_COLOR_SPACE space, int components,
                       const std::vector<unsigned char>& pixels) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  // The error manager has to be in place before the compressor is created, because creation can
  // already report an error through it.
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = width;
  c.image_height = height;
  c.input_components = components;
  // The input colour space must be set before jpeg_set_defaults, which derives the file's own
  // colour space and component setup from it.
  c.in_color_space = space;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 100, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    // The library advances next_scanline itself, so it also serves as the row index: in a 32 pixel
    // wide RGB picture row 2 starts at byte 2 * 32 * 3 = 192. The cast is needed because JSAMPROW
    // is not const; the encoder only reads the row.
    JSAMPROW row = const_cast<unsigned char*>(pixels.data()) + c.next_scanline * width * components;
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  // Only finishing the compression flushes the last bytes and settles out and size, so the copy
  // has to come after it.
  std::string bytes(reinterpret_cast<char*>(out), size);
  jpeg_destroy_compress(&c);
  // The buffer from jpeg_mem_dest was allocated with malloc and is not released by destroying the
  // compressor.
  std::free(out);
  return bytes;
}

std::string TwoColourJpeg(int width = 32, int height = 16) {
  std::vector<unsigned char> px;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Rgb p = Sample(x, width);
      px.insert(px.end(), {p.r, p.g, p.b});
    }
  return EncodeJpeg(width, height, JCS_RGB, 3, px);
}

// A 24-bit Windows bitmap, rows bottom-up and padded to four bytes.
std::string TwoColourBmp(int width, int height) {
  // Rounds the row length up to a multiple of four: 5 pixels give 15 bytes and a stride of 16,
  // while 8 pixels give 24 and need no padding.
  const int stride = (width * 3 + 3) / 4 * 4;
  const int size = 54 + stride * height;
  std::string b(54, '\0');
  // Writes the low n bytes of v, least significant first, as bitmap headers require. A size of 102
  // (5 x 3 pixels: 54 + 16 * 3) becomes 102, 0, 0, 0.
  auto put = [&b](int at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
  };
  b[0] = 'B', b[1] = 'M';
  put(2, size, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, width, 4);
  // A positive height marks the rows as bottom-up, which is why the loop below starts with the
  // last row.
  put(22, height, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, stride * height, 4);
  for (int y = height - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      Rgb p = Sample(x, width);
      // Bitmaps store each pixel as blue, green, red.
      row += {static_cast<char>(p.b), static_cast<char>(p.g), static_cast<char>(p.r)};
    }
    row.resize(stride, '\0');
    b += row;
  }
  return b;
}

Picture Decode(const std::string& bytes, const char* ext) {
  return DecodePicture(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), ext);
}

// The ASSERT checks leave this helper before the pixel loop if the size is wrong, so the loop does
// not index a short buffer. The width must be at least 5, or the sampled columns fall outside the
// row.
void ExpectTwoColours(const Picture& pic, int width, int height, int tolerance) {
  ASSERT_TRUE(pic.ok()) << pic.error;
  ASSERT_EQ(pic.width, width);
  ASSERT_EQ(pic.height, height);
  ASSERT_EQ(pic.rgb.size(), static_cast<std::size_t>(width * height * 3));
  for (int y = 0; y < height; ++y) {
    // Samples both edges and two columns near the middle, keeping off the colour boundary where
    // JPEG compression blends red into blue. A width of 32 gives columns 0, 14, 18 and 31.
    for (int x : {0, width / 2 - 2, width / 2 + 2, width - 1}) {
      const unsigned char* p = pic.rgb.data() + (y * width + x) * 3;
      Rgb want = Sample(x, width);
      EXPECT_NEAR(p[0], want.r, tolerance) << x << "," << y;
      EXPECT_NEAR(p[1], want.g, tolerance) << x << "," << y;
      EXPECT_NEAR(p[2], want.b, tolerance) << x << "," << y;
    }
  }
}

TEST(Picture, JpegByExtensionWhateverTheCase) {
  std::string jpeg = TwoColourJpeg();
  for (const char* ext : {".jpg", ".jpeg", ".JPG", ".Jpeg"}) {
    SCOPED_TRACE(ext);
    ExpectTwoColours(Decode(jpeg, ext), 32, 16, 12);
  }
}

TEST(Picture, BitmapThroughImageReader) {
  ExpectTwoColours(Decode(TwoColourBmp(5, 3), ".bmp"), 5, 3, 0);  // padded rows
  ExpectTwoColours(Decode(TwoColourBmp(8, 4), ".BMP"), 8, 4, 0);
}

TEST(Picture, GreyAndCmykJpegsComeBackAsRgb) {
  std::vector<unsigned char> grey(8 * 8, 100);
  Picture g = Decode(EncodeJpeg(8, 8, JCS_GRAYSCALE, 1, grey), ".jpg");
  ASSERT_TRUE(g.ok()) << g.error;
  for (std::size_t i = 0; i < g.rgb.size(); ++i) EXPECT_NEAR(g.rgb[i], 100, 2) << i;

  // Adobe's CMYK is stored inverted: 0 is full ink. Full cyan, no other ink.
  std::vector<unsigned char> cmyk;
  for (int i = 0; i < 8 * 8; ++i) cmyk.insert(cmyk.end(), {0, 255, 255, 255});
  Picture c = Decode(EncodeJpeg(8, 8, JCS_CMYK, 4, cmyk), ".jpg");
  ASSERT_TRUE(c.ok()) << c.error;
  ASSERT_EQ(c.rgb.size(), 8u * 8 * 3);
  // Cyan ink absorbs red and leaves green and blue. The first pixel is enough, as all 64 are the
  // same.
  EXPECT_NEAR(c.rgb[0], 0, 4);
  EXPECT_NEAR(c.rgb[1], 255, 4);
  EXPECT_NEAR(c.rgb[2], 255, 4);
}

TEST(Picture, BuiltInBackgroundDecodes) {
  Picture pic = LoadPicture(PUG_SOURCE_DIR "/resources/background.jpg");
  ASSERT_TRUE(pic.ok()) << pic.error;
  EXPECT_EQ(pic.width, 618);
  EXPECT_EQ(pic.height, 446);
}

// Damaged pictures are reported, never decoded as grey and never allowed to end the process.
TEST(Picture, DamagedPicturesAreErrors) {
  // At 64 x 64 the 200-byte cut ends before the compressed pixel data, while the half cut falls
  // later. The bitmap has 54 + 48 * 16 = 822 bytes, so 30 bytes end inside its header and half of
  // it ends among the pixel rows.
  const std::string jpeg = TwoColourJpeg(64, 64);
  const std::string bmp = TwoColourBmp(16, 16);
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
    Picture pic = Decode(c.bytes, c.ext);
    EXPECT_FALSE(pic.ok()) << c.what;
    EXPECT_TRUE(pic.rgb.empty()) << c.what;
  }
  EXPECT_EQ(Decode(jpeg, ".xyz").error, "Unknown picture file extension (.xyz)");
}

TEST(Picture, ClaimedSizeBeyondLimitIsRefusedBeforeDecoding) {
  std::string jpeg = TwoColourJpeg();
  std::size_t sof = jpeg.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  // In the frame header the marker, length and precision take five bytes, then come height and
  // width, two bytes each with the high byte first. 0xEA60 is 60000.
  jpeg[sof + 5] = jpeg[sof + 7] = '\xEA';  // 60000 x 60000
  jpeg[sof + 6] = jpeg[sof + 8] = '\x60';
  Picture pic = Decode(jpeg, ".jpg");
  EXPECT_EQ(pic.error, "Picture too large (60000 x 60000)");

  // Neither side exceeds 100, so this shows that the limit is not a side length: 32 * 16 = 512
  // pixels are too many.
  Picture small = DecodeJpeg(reinterpret_cast<const unsigned char*>(TwoColourJpeg().data()),
                             TwoColourJpeg().size(), 100);
  EXPECT_EQ(small.error, "Picture too large (32 x 16)");
}

TEST(Picture, FileErrorsNameTheFile) {
  TestFolder dir;
  WriteBytes(dir / "cut.jpg", TwoColourJpeg().substr(0, 300));
  // A missing file, a folder and a truncated picture fail at different stages, yet each error must
  // contain the full path.
  for (const std::string& path : {dir / "missing.jpg", dir.path(), dir / "cut.jpg"}) {
    Picture pic = LoadPicture(path);
    EXPECT_FALSE(pic.ok()) << path;
    EXPECT_NE(pic.error.find(path), std::string::npos) << pic.error;
  }
  WriteBytes(dir / "whole.jpeg", TwoColourJpeg());
  ExpectTwoColours(LoadPicture(dir / "whole.jpeg"), 32, 16, 12);
}

}  // namespace
