#include "ui/web/picture_probe.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

namespace ui::web {

namespace {

std::uint32_t littleEndian(const unsigned char* p, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::uint32_t bigEndian(const unsigned char* p, int n) {
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
  return v;
}

// As the desktop's codec: an uncompressed bitmap must hold every row it declares.
bool bitmapCutShort(const unsigned char* d, std::size_t size, long long& w, long long& h) {
  if (size < 26 || d[0] != 'B' || d[1] != 'M') return false;
  const std::uint64_t offset = littleEndian(d + 10, 4);
  const std::uint32_t header = littleEndian(d + 14, 4);
  long long width, height;
  std::uint32_t bits, compression = 0;
  if (header == 12) {
    width = littleEndian(d + 18, 2), height = littleEndian(d + 20, 2),
    bits = littleEndian(d + 24, 2);
  } else if (header >= 40 && size >= 34) {
    width = static_cast<std::int32_t>(littleEndian(d + 18, 4));
    height = static_cast<std::int32_t>(littleEndian(d + 22, 4));
    bits = littleEndian(d + 28, 2), compression = littleEndian(d + 30, 4);
  } else {
    return false;
  }
  if (height < 0) height = -height;  // top-down rows
  w = width, h = height;
  const bool uncompressed = compression == 0 || compression == 3;
  if (!uncompressed || width <= 0 || height == 0 || bits == 0) return false;
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  if (offset > size) return true;
  return static_cast<std::uint64_t>(height) > (size - offset) / stride;
}

// libjpeg's texts for what it refuses before decoding and for a file that ends early (a
// warning the desktop counts as an error).
std::string jpegStructure(const unsigned char* d, std::size_t size, long long& w, long long& h) {
  if (size == 0) return "Empty input file";
  if (size < 2 || d[0] != 0xFF || d[1] != 0xD8) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "Not a JPEG file: starts with 0x%02x 0x%02x", d[0],
                  size > 1 ? d[1] : 0);
    return buf;
  }
  const char* kEnd = "Premature end of JPEG file";
  std::size_t i = 2;
  bool scanned = false;
  while (i < size) {
    if (d[i] != 0xFF) {
      // Entropy-coded data: runs to the next marker that is not a stuffed byte or a restart.
      if (!scanned) return kEnd;
      ++i;
      continue;
    }
    while (i < size && d[i] == 0xFF) ++i;
    if (i >= size) return kEnd;
    const unsigned char marker = d[i++];
    if (marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;
    if (marker == 0xD9) return {};  // end of image
    if (i + 2 > size) return kEnd;
    const std::size_t length = bigEndian(d + i, 2);
    if (length < 2 || i + length > size) return kEnd;
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame && length >= 7 && w == 0) {
      h = bigEndian(d + i + 3, 2);
      w = bigEndian(d + i + 5, 2);
    }
    scanned = scanned || marker == 0xDA;
    i += length;
  }
  return kEnd;
}

void pngSize(const unsigned char* d, std::size_t size, long long& w, long long& h) {
  if (size >= 24 && d[0] == 0x89 && d[1] == 'P' && d[12] == 'I' && d[13] == 'H') {
    w = bigEndian(d + 16, 4);
    h = bigEndian(d + 20, 4);
  }
}

void gifSize(const unsigned char* d, std::size_t size, long long& w, long long& h) {
  if (size >= 10 && d[0] == 'G' && d[1] == 'I' && d[2] == 'F') {
    w = littleEndian(d + 6, 2);
    h = littleEndian(d + 8, 2);
  }
}

bool tooLarge(long long w, long long h, long long maxPixels) {
  return w > 0 && h > 0 && w > maxPixels / h;
}

}  // namespace

std::string pictureTooLarge(long long width, long long height) {
  return "Picture too large (" + std::to_string(width) + " x " + std::to_string(height) + ")";
}

PictureProbe probePicture(const unsigned char* data, std::size_t size, std::string_view extension,
                          long long maxPixels) {
  std::string ext(extension);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  PictureProbe p;
  if (ext == ".jpg" || ext == ".jpeg") {
    p.mime = "image/jpeg";
    p.error = jpegStructure(data, size, p.width, p.height);
  } else if (ext == ".bmp") {
    p.mime = "image/bmp";
    if (bitmapCutShort(data, size, p.width, p.height)) p.error = "Bitmap data ends early";
  } else if (ext == ".png") {
    p.mime = "image/png";
    pngSize(data, size, p.width, p.height);
  } else if (ext == ".gif") {
    p.mime = "image/gif";
    gifSize(data, size, p.width, p.height);
  } else if (ext == ".ico" || ext == ".cur") {
    p.mime = "image/x-icon";
  } else if (ext == ".webp") {
    p.mime = "image/webp";
  } else {
    p.error = "Unknown picture file extension (" + std::string(extension) + ")";
    return p;
  }
  // As libjpeg reads the header first, a size beyond the limit is what is reported.
  if (tooLarge(p.width, p.height, maxPixels)) p.error = pictureTooLarge(p.width, p.height);
  return p;
}

}  // namespace ui::web
