/*
 * Finds a picture's width and height by walking its header bytes, and checks whether a bitmap
 * holds all its rows. readPictureSize picks a parser by extension; the parsers send the numbers
 * they find through sized, which applies the pixel limit, and report faults through failed. The
 * byte readers do no bounds checks, so every parser must test the size before calling them.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "picture/picture.h"

// Picture sizes from headers alone, for the WebAssembly build (no libjpeg, no QtGui) and for
// testing that reading against the decoders.
namespace {

// The first byte is the highest: 01 E0 gives 480. The result holds at most 4 bytes.
uint32_t bigEndian(const unsigned char* p, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | p[i];
  return v;
}

uint32_t littleEndian(const unsigned char* p, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

DecodedPicture failed(std::string error) {
  DecodedPicture pic;
  pic.error = std::move(error);
  return pic;
}

DecodedPicture sized(long long width, long long height, long long maxPixels) {
  // The check works on long long and must precede the casts to int, because a header can claim
  // values that int cannot hold.
  if (pictureTooLarge(width, height, maxPixels)) return failed(pictureSizeError(width, height));
  DecodedPicture pic;
  pic.width = static_cast<int>(width);
  pic.height = static_cast<int>(height);
  return pic;
}

// The frame header (SOFn) gives the size; the texts are libjpeg's for the same faults.
DecodedPicture jpegSize(const unsigned char* d, std::size_t size, long long maxPixels) {
  constexpr const char* kEnds = "Premature end of JPEG file";
  if (size == 0) return failed("Empty input file");
  if (size < 2) return failed(kEnds);
  if (d[0] != 0xFF || d[1] != 0xD8) {
    char text[64];
    std::snprintf(text, sizeof text, "Not a JPEG file: starts with 0x%02x 0x%02x", d[0], d[1]);
    return failed(text);
  }
  std::size_t i = 2;
  while (true) {
    while (i < size && d[i] != 0xFF) ++i;  // stray bytes before a marker
    while (i < size && d[i] == 0xFF) ++i;  // fill bytes
    if (i >= size) return failed(kEnds);
    const unsigned char marker = d[i++];
    if (marker == 0xD9 || marker == 0xDA) return failed(kEnds);          // no frame before the data
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (i + 2 > size) return failed(kEnds);
    // The length counts its own two bytes, so adding it to i, which still points at them, lands on
    // the next marker.
    const std::size_t length = bigEndian(d + i, 2);
    // C4, C8 and CC lie within the frame range but are not frame headers: C4 and CC carry Huffman
    // tables and arithmetic coding settings, and C8 is reserved.
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // Seven bytes cover length (2), precision (1), height (2) and width (2); height comes before
      // width.
      if (i + 7 > size) return failed(kEnds);
      const long long height = bigEndian(d + i + 3, 2), width = bigEndian(d + i + 5, 2);
      if (width == 0 || height == 0) return failed("Empty JPEG image (DNL not supported)");
      return sized(width, height, maxPixels);
    }
    // A length past the end is caught by the size test on the next turn. Even a length of 0 cannot
    // loop forever, since the marker byte is already consumed.
    i += length;
  }
}

DecodedPicture bmpSize(const unsigned char* d, std::size_t size, long long maxPixels) {
  if (size < 26 || d[0] != 'B' || d[1] != 'M') return failed("Not a bitmap file");
  const uint32_t header = littleEndian(d + 14, 4);
  long long width = 0, height = 0;
  // The 12-byte header stores 16-bit unsigned sizes; the longer ones store signed 32-bit values,
  // so a negative width reaches sized and is refused.
  if (header == 12) {
    width = littleEndian(d + 18, 2);
    height = littleEndian(d + 20, 2);
  } else if (header >= 40 && size >= 26) {
    width = static_cast<int32_t>(littleEndian(d + 18, 4));
    height = static_cast<int32_t>(littleEndian(d + 22, 4));
  } else {
    return failed("Not a bitmap file");
  }
  return sized(width, std::llabs(height), maxPixels);  // a negative height: top-down rows
}

DecodedPicture pngSize(const unsigned char* d, std::size_t size, long long maxPixels) {
  static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (std::size_t i = 0; i < sizeof kSignature; ++i) {
    if (i >= size || d[i] != kSignature[i]) return failed("Not a PNG file");
  }
  // The 24 bytes are the signature (8), the chunk length (4), the name IHDR (4), the width (4) and
  // the height (4).
  if (size < 24 ||
      bigEndian(d + 12, 4) != bigEndian(reinterpret_cast<const unsigned char*>("IHDR"), 4))
    return failed("Not a PNG file");
  return sized(bigEndian(d + 16, 4), bigEndian(d + 20, 4), maxPixels);
}

}  // namespace

DecodedPicture readPictureSize(const unsigned char* data, std::size_t size,
                               std::string_view extension, long long maxPixels) {
  const std::string ext = lowerCase(extension);
  if (ext == ".jpg" || ext == ".jpeg") return jpegSize(data, size, maxPixels);
  if (ext == ".bmp") return bmpSize(data, size, maxPixels);
  if (ext == ".png") return pngSize(data, size, maxPixels);
  return failed("Unknown picture file extension (" + std::string(extension) + ")");
}

// False also covers data that cannot be judged, such as an unknown header or a compressed layout,
// so it does not mean the bitmap is valid.
bool bitmapCutShort(const unsigned char* d, std::size_t size) {
  if (size < 26 || d[0] != 'B' || d[1] != 'M') return false;
  const uint64_t offset = littleEndian(d + 10, 4);
  const uint32_t header = littleEndian(d + 14, 4);
  long long width, height;
  uint32_t bits, compression = 0;
  if (header == 12) {
    width = littleEndian(d + 18, 2), height = littleEndian(d + 20, 2),
    bits = littleEndian(d + 24, 2);
  } else if (header >= 40 && size >= 34) {
    width = static_cast<int32_t>(littleEndian(d + 18, 4));
    height = static_cast<int32_t>(littleEndian(d + 22, 4));
    bits = littleEndian(d + 28, 2), compression = littleEndian(d + 30, 4);
  } else {
    return false;
  }
  if (height < 0) height = -height;  // top-down rows
  const bool uncompressed = compression == 0 || compression == 3;
  if (!uncompressed || width <= 0 || height == 0 || bits == 0) return false;
  // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, giving 151 / 32 = 4 words, or 16
  // bytes. With width and bits nonzero the stride is at least 4, so the division below is defined.
  const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  // Must come before the subtraction, which would wrap around in unsigned arithmetic.
  if (offset > size) return true;
  // Compares whole rows: 150 bytes at stride 16 hold 9, so a height of 10 is cut short.
  return static_cast<uint64_t>(height) > (size - offset) / stride;
}
